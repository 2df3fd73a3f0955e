#!/usr/bin/env python3
"""Checks that the type library source (VxDB2Parsers.idl) and the C++ header hosts
compile against (VxDB2Parsers.h) declare the same interfaces: the same identifiers,
bases and methods, each method with the same parameter types, in the same order.  The
method order is the virtual-table order hosts call through, so a slip in either file
would silently call the wrong method.  Usage: check_interfaces.py IDL HEADER"""

import re
import sys

# Orders hosts depend on most, fixed here independently of both files.
BINDING_ORDERS = {
    "IVxLanguageParser": ["ParseFile", "ParseStream", "GetErrorListener", "SetErrorListener",
                          "GetStateFilter", "SetStateFilter", "GetStateListener", "SetStateListener",
                          "GetTokenFilter", "SetTokenFilter", "GetTokenProcessor", "SetTokenProcessor"],
    "IVxSQLParser": ["IsSpecialToken", "IsComment", "IsWS", "IsMultilineComment", "IsIdentifier",
                     "IsQuotedLiteral", "IsStartToken", "IsStatementSeparator", "IsBuiltinPackage",
                     "IsBuiltinFunction", "SetConfigFile", "SetBatchSeparator", "GetBreakdownProcessor",
                     "SetBreakdownProcessor", "GetSuggestionProcessor", "SetSuggestionProcessor",
                     "RemovePrecedingComments"],
    "IVxTokenDescriptor": ["GetLine", "GetColumn", "GetPosition", "GetLength", "GetType", "GetValue",
                           "SetColumn", "SetLength", "SetLine", "SetPosition", "SetType", "SetValue"],
}
DIALECT_INTERFACES = ["IVxDB26Parser", "IVxDB271Parser", "IVxDB272Parser", "IVxDB28Parser"]


def param_types(params):
    """Parameter types of a parameter list, attributes and names dropped."""
    types = []
    params = re.sub(r"\[[^\]]*\]", "", params)
    for param in filter(None, (p.strip() for p in params.split(","))):
        words = param.replace("*", " * ").split()
        # A trailing identifier after the type is the parameter's name.
        if len(words) > 1 and re.fullmatch(r"\w+", words[-1]) and words[-1] not in ("short", "long"):
            words = words[:-1]
        types.append(" ".join(words).replace(" *", "*"))
    return types


def methods(body):
    return [(m.group(1), param_types(m.group(2)))
            for m in re.finditer(r"HRESULT(?:\s+STDMETHODCALLTYPE)?\s+(\w+)\s*\(([^)]*)\)", body)]


def guid_text(args):
    """Registry text of a VX_DEFINE_GUID argument list."""
    n = [int(a, 16) for a in args]
    return "%08X-%04X-%04X-%02X%02X-%s" % (n[0], n[1], n[2], n[3], n[4],
                                           "".join("%02X" % b for b in n[5:]))


def read_idl(text):
    interfaces = {}
    for m in re.finditer(r"\[\s*object,\s*uuid\(([0-9A-Fa-f-]+)\)[^\]]*\]\s*interface\s+(\w+)\s*:\s*(\w+)\s*\{(.*?)\};",
                         text, re.S):
        interfaces[m.group(2)] = (m.group(1).upper(), m.group(3), methods(m.group(4)))
    classes = {m.group(2): m.group(1).upper()
               for m in re.finditer(r"uuid\(([0-9A-Fa-f-]+)\)[^\]]*\]\s*coclass\s+(\w+)", text, re.S)}
    library = re.search(r"uuid\(([0-9A-Fa-f-]+)\)[^\]]*\]\s*library\s+(\w+)", text, re.S)
    return interfaces, classes, (library.group(2), library.group(1).upper())


def read_header(text):
    interfaces = {}
    for m in re.finditer(r'MIDL_INTERFACE\("([0-9A-Fa-f-]+)"\)\s*(\w+)\s*:\s*public\s+(\w+)\s*\{(.*?)\};', text, re.S):
        interfaces[m.group(2)] = (m.group(1).upper(), m.group(3), methods(m.group(4)))
    guids = {m.group(1): guid_text([a.strip() for a in m.group(2).split(",")])
             for m in re.finditer(r"VX_DEFINE_GUID\((\w+),\s*(0x[^)]*)\);", text)}
    return interfaces, guids


def main(idl_path, header_path):
    problems = []
    idl_interfaces, idl_classes, (library_name, library_id) = read_idl(open(idl_path).read())
    header_interfaces, guids = read_header(open(header_path).read())

    if set(idl_interfaces) != set(header_interfaces):
        problems.append("interfaces differ: only in IDL %s, only in header %s" % (
            sorted(set(idl_interfaces) - set(header_interfaces)),
            sorted(set(header_interfaces) - set(idl_interfaces))))
    for name, (uuid, base, idl_methods) in sorted(idl_interfaces.items()):
        if name not in header_interfaces:
            continue
        h_uuid, h_base, h_methods = header_interfaces[name]
        if uuid != h_uuid or guids.get("IID_" + name) != uuid:
            problems.append("%s: identifier %s in IDL, %s / IID_%s %s in header" % (
                name, uuid, h_uuid, name, guids.get("IID_" + name)))
        if base != h_base:
            problems.append("%s: base %s in IDL, %s in header" % (name, base, h_base))
        if idl_methods != h_methods:
            problems.append("%s: methods differ\n  IDL    %s\n  header %s" % (name, idl_methods, h_methods))
    for name, order in BINDING_ORDERS.items():
        if [m for m, _ in idl_interfaces.get(name, (None, None, []))[2]] != order:
            problems.append("%s: IDL method order is not the binding order" % name)
    for name in DIALECT_INTERFACES:
        if idl_interfaces.get(name, (None, None, None))[1:] != ("IVxSQLParser", []):
            problems.append("%s must derive from IVxSQLParser and add nothing" % name)
    if len(idl_interfaces) != 21:
        problems.append("expected 21 interfaces (3 parser, 4 dialect, 14+1 callback and data), found %d"
                        % len(idl_interfaces))
    for name, uuid in sorted(idl_classes.items()):
        if guids.get("CLSID_" + name) != uuid:
            problems.append("coclass %s: %s in IDL, CLSID_%s %s in header" % (
                name, uuid, name, guids.get("CLSID_" + name)))
    if guids.get("LIBID_" + library_name) != library_id:
        problems.append("library %s: %s in IDL, %s in header" % (library_name, library_id,
                                                                guids.get("LIBID_" + library_name)))
    all_ids = list(guids.values())
    if len(set(all_ids)) != len(all_ids):
        problems.append("two identifiers share one value")

    for problem in problems:
        print(problem)
    print("%d interfaces, %d classes checked" % (len(idl_interfaces), len(idl_classes)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))

// Registration of the four classes: the registry scripts built into the library, run by
// the registrar against a registry held in memory, and the registrar's script format.

#include "ClassRegistration.hpp"
#include "MemoryRegistry.hpp"
#include "VxDB2Parsers.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace {

using vxcom::KeyPath;
using vxcom::MemoryRegistry;
using vxcom::RegistrarMode;
using Lines = std::vector<std::string>;

// Only a path string: it is the MODULE value the class scripts substitute, and classLayout expects
// it back as each InprocServer32 default value; nothing loads it.
const std::string kModule = "C:\\Program Files\\Vx\\VxSDPar.dll";

// Formats a GUID as the registry writes it: braces, eight hex digits of Data1, four each of Data2
// and Data3, the first two Data4 bytes, a dash, then the last six bytes, all uppercase.
std::string registryText(const GUID& id)
{
    // The braced form is 38 characters, for example {00000000-0000-0000-0000-000000000001}, so
    // with its terminator it fits in 40.
    char text[40];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(id.Data1), id.Data2, id.Data3, id.Data4[0], id.Data4[1], id.Data4[2],
                  id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
    return text;
}

// Renders dumped lines one per row, indented two spaces, for the failure messages of the EXPECT_EQ
// calls below.
std::string join(const Lines& lines)
{
    std::ostringstream out;
    for (const std::string& line : lines)
        out << "  " << line << "\n";
    return out.str();
}

// A machine that already has classes of other servers registered.
void fillMachine(MemoryRegistry& registry)
{
    // These ASSERTs return from fillMachine only, not from the calling test; a failed setup shows
    // as a failure, but the test then goes on with a partly filled registry.
    ASSERT_EQ(registry.createKey({"HKEY_CLASSES_ROOT", "CLSID", "{00000000-0000-0000-0000-000000000001}"}), S_OK);
    ASSERT_EQ(registry.setValue({"HKEY_CLASSES_ROOT", "CLSID", "{00000000-0000-0000-0000-000000000001}"}, "",
                                "Other Class"),
              S_OK);
    ASSERT_EQ(registry.createKey({"HKEY_CLASSES_ROOT", "Other.Class.1", "CLSID"}), S_OK);
}

// Runs the script of every class through the built-in loader with kModule, in whatever order
// RunClassScripts keeps; the tests below assert that order from their results.
HRESULT runAll(MemoryRegistry& registry, RegistrarMode mode)
{
    return vxcom::RunClassScripts(vxcom::LoadBuiltinScript, kModule, mode, registry);
}

struct ClassCase {
    const char* name;
    // A reference, so each entry points at the library's CLSID constant rather than holding a copy
    // of it.
    const GUID& clsid;
};

// The order matters twice: EachClassWritesExactlyItsLayout indexes kRegistryScriptIds by an
// entry's position here, and the failure tests expect classes before DB272Parser registered and
// DB28Parser untouched.
const ClassCase kClasses[] = {
    {"DB26Parser", CLSID_VxDB26Parser},
    {"DB271Parser", CLSID_VxDB271Parser},
    {"DB272Parser", CLSID_VxDB272Parser},
    {"DB28Parser", CLSID_VxDB28Parser},
};

// Everything one class's script writes, in the registry's name order.
Lines classLayout(const ClassCase& c)
{
    const std::string name = c.name;
    // Only the versioned ProgID gets a key at the root; the version-independent name appears just
    // as a value under the class key.
    const std::string progId = "HKEY_CLASSES_ROOT\\ZoDEDIvovuvu018." + name + ".1";
    const std::string key = "HKEY_CLASSES_ROOT\\CLSID\\" + registryText(c.clsid);
    // Sixteen lines in dump format: a key alone is its path, a value is path[name] = 'text' with @
    // for the default value. Programmable has no value line. Returned unsorted; callers sort
    // before comparing, since dump lists in name order.
    return {
        key,
        key + "[@] = '" + name + " Class'",
        key + "\\InprocServer32",
        key + "\\InprocServer32[@] = '" + kModule + "'",
        key + "\\InprocServer32[ThreadingModel] = 'Apartment'",
        key + "\\ProgID",
        key + "\\ProgID[@] = 'ZoDEDIvovuvu018." + name + ".1'",
        key + "\\Programmable",
        key + "\\TypeLib",
        key + "\\TypeLib[@] = '" + registryText(LIBID_VXDB2PARSERSLib) + "'",
        key + "\\VersionIndependentProgID",
        key + "\\VersionIndependentProgID[@] = 'ZoDEDIvovuvu018." + name + "'",
        progId,
        progId + "[@] = '" + name + " Class'",
        progId + "\\CLSID",
        progId + "\\CLSID[@] = '" + registryText(c.clsid) + "'",
    };
}

// What a class adds to the registry: the lines of `after` that `before` lacks.
Lines added(const Lines& before, const Lines& after)
{
    // A line counts as added if it appears nowhere in before, so a changed value shows as its new
    // line; a value that vanished is not reported.
    Lines result;
    for (const std::string& line : after)
        if (std::find(before.begin(), before.end(), line) == before.end())
            result.push_back(line);
    // Sorted so the result compares equal to a sorted classLayout regardless of the order dump
    // gave.
    std::sort(result.begin(), result.end());
    return result;
}

// ---- The layout the scripts write ----

TEST(ClassRegistration, EachClassWritesExactlyItsLayout)
{
    for (const ClassCase& c : kClasses) {
        SCOPED_TRACE(c.name);
        // A fresh registry per class, so one class's keys never count as another's additions.
        MemoryRegistry registry;
        fillMachine(registry);
        // Snapshot of the foreign keys from fillMachine; only lines beyond these are compared.
        const Lines before = registry.dump();
        std::string script;
        // &c - kClasses is the index of the current entry, 0 for DB26Parser through 3 for
        // DB28Parser.
        ASSERT_EQ(vxcom::LoadBuiltinScript(vxcom::kRegistryScriptIds[&c - kClasses], script), S_OK);
        vxcom::Registrar registrar;
        // The expected InprocServer32 value is kModule, and it reaches the script only through
        // this variable; the registrar refuses an unknown variable with ERROR_BAD_FORMAT.
        registrar.addVariable("MODULE", kModule);
        ASSERT_EQ(registrar.run(script, RegistrarMode::Register, registry), S_OK);
        Lines expected = classLayout(c);
        std::sort(expected.begin(), expected.end());
        const Lines actual = added(before, registry.dump());
        EXPECT_EQ(actual, expected) << join(actual);
    }
}

TEST(ClassRegistration, RegistersAllClassesInTableOrderAndNoTypeLibrary)
{
    MemoryRegistry registry;
    fillMachine(registry);
    const Lines before = registry.dump();
    ASSERT_EQ(runAll(registry, RegistrarMode::Register), S_OK);
    Lines expected;
    for (const ClassCase& c : kClasses)
        for (const std::string& line : classLayout(c))
            expected.push_back(line);
    std::sort(expected.begin(), expected.end());
    // No key for the version-independent ProgIDs, the type library or the interfaces.
    EXPECT_EQ(added(before, registry.dump()), expected) << join(registry.dump());
    // The scripts add nothing under TypeLib or Interface, so neither root key exists after
    // registering.
    EXPECT_FALSE(registry.keyExists({"HKEY_CLASSES_ROOT", "TypeLib"}));
    EXPECT_FALSE(registry.keyExists({"HKEY_CLASSES_ROOT", "Interface"}));
    EXPECT_FALSE(registry.keyExists({"HKEY_CLASSES_ROOT", "ZoDEDIvovuvu018.DB26Parser"}));
}

TEST(ClassRegistration, UnregisterRemovesOurKeysAndKeepsTheRest)
{
    MemoryRegistry registry;
    fillMachine(registry);
    const Lines before = registry.dump();
    ASSERT_EQ(runAll(registry, RegistrarMode::Register), S_OK);
    ASSERT_EQ(runAll(registry, RegistrarMode::Unregister), S_OK);
    // Register followed by unregister restores the exact snapshot, so the foreign CLSID entry and
    // Other.Class.1 survive, as does the shared CLSID key.
    EXPECT_EQ(registry.dump(), before) << join(registry.dump());
    // Unregistering what is not registered is no failure, and "CLSID" stays even empty.
    MemoryRegistry empty;
    // A registry holding only CLSID checks that unregistering absent classes returns S_OK and does
    // not delete the empty parent.
    ASSERT_EQ(empty.createKey({"HKEY_CLASSES_ROOT", "CLSID"}), S_OK);
    EXPECT_EQ(runAll(empty, RegistrarMode::Unregister), S_OK);
    EXPECT_EQ(empty.dump(), Lines{"HKEY_CLASSES_ROOT\\CLSID"});
}

TEST(ClassRegistration, RecreatesTheClassKeyFromScratch)
{
    MemoryRegistry registry;
    // No fillMachine here, so the only line outside the four layouts is the CLSID key the stale
    // entries create.
    const KeyPath classKey{"HKEY_CLASSES_ROOT", "CLSID", registryText(CLSID_VxDB272Parser)};
    // A stale registration from an older build: another path, an extra subkey, a value
    // on "Programmable", a second ProgID value.
    KeyPath stale = classKey;
    stale.push_back("Implemented Categories");
    ASSERT_EQ(registry.createKey(stale), S_OK);
    KeyPath programmable = classKey;
    programmable.push_back("Programmable");
    ASSERT_EQ(registry.createKey(programmable), S_OK);
    ASSERT_EQ(registry.setValue(programmable, "", "old"), S_OK);
    KeyPath server = classKey;
    server.push_back("InprocServer32");
    ASSERT_EQ(registry.createKey(server), S_OK);
    ASSERT_EQ(registry.setValue(server, "", "C:\\old\\VxSDPar.dll"), S_OK);
    // After registering, the dump equals the layouts exactly, so the extra subkey, the value on
    // Programmable, the old server path and ThreadingModel Both must all be gone.
    ASSERT_EQ(registry.setValue(server, "ThreadingModel", "Both"), S_OK);

    ASSERT_EQ(runAll(registry, RegistrarMode::Register), S_OK);
    Lines expected;
    for (const ClassCase& c : kClasses)
        for (const std::string& line : classLayout(c))
            expected.push_back(line);
    expected.push_back("HKEY_CLASSES_ROOT\\CLSID");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(registry.dump(), expected) << join(registry.dump());
}

// A registry whose writes fail at one key and below it.
class FailingRegistry : public MemoryRegistry {
public:
    // Fails createKey and deleteTree with the given HRESULT for any path that has failingKey as
    // one of its components; setValue is not overridden and still succeeds.
    FailingRegistry(std::string failingKey, HRESULT failure) : m_failingKey(std::move(failingKey)), m_failure(failure) {}

    HRESULT createKey(const KeyPath& key) override { return hits(key) ? m_failure : MemoryRegistry::createKey(key); }
    HRESULT deleteTree(const KeyPath& key) override { return hits(key) ? m_failure : MemoryRegistry::deleteTree(key); }

private:
    // Matches whole path components, so a GUID string hits its CLSID key and everything below it,
    // but not a ProgID\CLSID value whose text is that GUID.
    bool hits(const KeyPath& key) const { return std::find(key.begin(), key.end(), m_failingKey) != key.end(); }

    std::string m_failingKey;
    HRESULT m_failure;
};

TEST(ClassRegistration, StopsAtTheFirstClassThatFails)
{
    const HRESULT denied = HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
    // Fails at DB272Parser's class key. Its ProgID key is written anyway, because that path does
    // not contain the GUID component.
    FailingRegistry registry(registryText(CLSID_VxDB272Parser), denied);
    EXPECT_EQ(runAll(registry, RegistrarMode::Register), denied);
    // Classes before it stay registered; DB272Parser got as far as its ProgID key; the
    // class after it was never started.
    EXPECT_TRUE(registry.keyExists({"HKEY_CLASSES_ROOT", "CLSID", registryText(CLSID_VxDB26Parser), "InprocServer32"}));
    EXPECT_TRUE(registry.keyExists({"HKEY_CLASSES_ROOT", "CLSID", registryText(CLSID_VxDB271Parser), "TypeLib"}));
    EXPECT_TRUE(registry.keyExists({"HKEY_CLASSES_ROOT", "ZoDEDIvovuvu018.DB272Parser.1", "CLSID"}));
    EXPECT_FALSE(registry.keyExists({"HKEY_CLASSES_ROOT", "ZoDEDIvovuvu018.DB28Parser.1"}));
    EXPECT_FALSE(registry.keyExists({"HKEY_CLASSES_ROOT", "CLSID", registryText(CLSID_VxDB28Parser)}));

    // Unregistering stops there too: the classes before it are gone, the last one stays.
    FailingRegistry unregistering(registryText(CLSID_VxDB272Parser), denied);
    // This registration fails the same way, leaving DB26Parser and DB271Parser registered before
    // the unregister run.
    ASSERT_EQ(runAll(unregistering, RegistrarMode::Register), denied);
    // Planted by hand so the assertions below can see whether unregistering ever reached
    // DB28Parser.
    ASSERT_EQ(unregistering.createKey({"HKEY_CLASSES_ROOT", "ZoDEDIvovuvu018.DB28Parser.1"}), S_OK);
    // deleteTree on DB272Parser's class key fails, so the earlier classes are removed and the
    // planted DB28Parser key remains.
    EXPECT_EQ(runAll(unregistering, RegistrarMode::Unregister), denied);
    EXPECT_FALSE(unregistering.keyExists({"HKEY_CLASSES_ROOT", "ZoDEDIvovuvu018.DB26Parser.1"}));
    EXPECT_FALSE(unregistering.keyExists({"HKEY_CLASSES_ROOT", "CLSID", registryText(CLSID_VxDB271Parser)}));
    EXPECT_TRUE(unregistering.keyExists({"HKEY_CLASSES_ROOT", "ZoDEDIvovuvu018.DB28Parser.1"}));
}

TEST(ClassRegistration, AMissingScriptStopsRegistration)
{
    MemoryRegistry registry;
    // Reports file-not-found for one script id and delegates every other id to the built-in
    // loader.
    const auto withoutThird = [](int id, std::string& text) {
        return id == 3252 ? HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) : vxcom::LoadBuiltinScript(id, text);
    };
    EXPECT_EQ(vxcom::RunClassScripts(withoutThird, kModule, RegistrarMode::Register, registry),
              HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    // The class loaded before the missing script stays registered, and none after it is started.
    EXPECT_TRUE(registry.keyExists({"HKEY_CLASSES_ROOT", "ZoDEDIvovuvu018.DB271Parser.1"}));
    EXPECT_FALSE(registry.keyExists({"HKEY_CLASSES_ROOT", "ZoDEDIvovuvu018.DB28Parser.1"}));
}

// ---- The script format ----

struct ScriptCase {
    const char* script;
    Lines registered;    // the whole registry after registering into an empty one
    Lines unregistered;  // after unregistering again
};

// The registered lists are sorted before comparing, but the unregistered lists are compared as
// written, so they must already be in dump order.
const ScriptCase kScripts[] = {
    // Quoted names and values, a doubled quote, variables and a percent sign.
    {"HKCR { 'A B' = s 'it''s %MODULE% at 100%%' { val 'x y' = s '' } }",
     {"HKEY_CLASSES_ROOT\\A B", "HKEY_CLASSES_ROOT\\A B[@] = 'it's C:\\m.dll at 100%'",
      "HKEY_CLASSES_ROOT\\A B[x y] = ''"},
     {}},
    // Root names long and short, any letter case; keywords in any letter case.
    {"HKEY_LOCAL_MACHINE { noremove Software { forceremove Vx } } hkcu { K }",
     {"HKEY_CURRENT_USER\\K", "HKEY_LOCAL_MACHINE\\Software", "HKEY_LOCAL_MACHINE\\Software\\Vx"},
     {"HKEY_LOCAL_MACHINE\\Software"}},
    // A NoRemove key keeps its default value but loses its named values.
    {"HKCR { NoRemove Keep = s 'kept' { val Gone = s 'x' } }",
     {"HKEY_CLASSES_ROOT\\Keep", "HKEY_CLASSES_ROOT\\Keep[@] = 'kept'", "HKEY_CLASSES_ROOT\\Keep[Gone] = 'x'"},
     {"HKEY_CLASSES_ROOT\\Keep", "HKEY_CLASSES_ROOT\\Keep[@] = 'kept'"}},
    // Delete removes in both modes and creates nothing.
    {"HKCR { Delete Old }", {}, {}},
};

TEST(Registrar, ScriptFormat)
{
    for (const ScriptCase& c : kScripts) {
        SCOPED_TRACE(c.script);
        MemoryRegistry registry;
        // The same registrar and registry serve both modes, so unregistering sees exactly what
        // registering wrote.
        vxcom::Registrar registrar;
        registrar.addVariable("MODULE", "C:\\m.dll");
        ASSERT_EQ(registrar.run(c.script, RegistrarMode::Register, registry), S_OK);
        Lines registered = c.registered;
        std::sort(registered.begin(), registered.end());
        EXPECT_EQ(registry.dump(), registered) << join(registry.dump());
        ASSERT_EQ(registrar.run(c.script, RegistrarMode::Unregister, registry), S_OK);
        EXPECT_EQ(registry.dump(), c.unregistered) << join(registry.dump());
    }
}

TEST(Registrar, DeleteAndForceRemoveTakeTheWholeSubtree)
{
    MemoryRegistry registry;
    ASSERT_EQ(registry.createKey({"HKEY_CLASSES_ROOT", "Old", "Deep", "Deeper"}), S_OK);
    ASSERT_EQ(registry.createKey({"HKEY_CLASSES_ROOT", "Force", "Foreign"}), S_OK);
    vxcom::Registrar registrar;
    // Delete removes Old together with Deep and Deeper, which the script never names. ForceRemove
    // drops the foreign subkey before recreating Force, leaving only Force and Mine.
    ASSERT_EQ(registrar.run("HKCR { Delete Old ForceRemove Force { Mine } }", RegistrarMode::Register, registry), S_OK);
    EXPECT_EQ(registry.dump(), (Lines{"HKEY_CLASSES_ROOT\\Force", "HKEY_CLASSES_ROOT\\Force\\Mine"}));
    ASSERT_EQ(registry.createKey({"HKEY_CLASSES_ROOT", "Force", "Foreign"}), S_OK);
    // In unregister mode ForceRemove takes the whole subtree, including the foreign subkey
    // recreated just above.
    ASSERT_EQ(registrar.run("HKCR { ForceRemove Force { Mine } }", RegistrarMode::Unregister, registry), S_OK);
    EXPECT_EQ(registry.dump(), Lines{});
}

TEST(Registrar, PlainKeyWithForeignSubkeysSurvivesUnregistration)
{
    MemoryRegistry registry;
    vxcom::Registrar registrar;
    const char* script = "HKCR { Shared = s 'ours' { Mine = s 'x' } }";
    ASSERT_EQ(registrar.run(script, RegistrarMode::Register, registry), S_OK);
    ASSERT_EQ(registry.createKey({"HKEY_CLASSES_ROOT", "Shared", "Theirs"}), S_OK);
    ASSERT_EQ(registrar.run(script, RegistrarMode::Unregister, registry), S_OK);
    // The plain key loses its default value 'ours' and its own subkey Mine, but survives because
    // Theirs is still under it.
    EXPECT_EQ(registry.dump(), (Lines{"HKEY_CLASSES_ROOT\\Shared", "HKEY_CLASSES_ROOT\\Shared\\Theirs"}));
}

// Each script returns ERROR_BAD_FORMAT with an empty registry, including the last one whose first
// root is valid; nothing is written until the whole script parses.
TEST(Registrar, RejectsMalformedScriptsWithoutWriting)
{
    const char* const malformed[] = {
        "HKCR { A = s 'unclosed }",
        "HKCR { A { B }",             // brace not closed
        "HKXX { A }",                 // unknown root
        "HKCR A",                     // root without a body
        "HKCR { A = d '1' }",         // only string values
        "HKCR { A = s }",             // value without text
        "HKCR { val = s 'x' }",       // value without a name
        "HKCR { A = s '%UNKNOWN%' }", // unknown variable
        "HKCR { A = s '50%' }",       // lone percent sign
        "HKCR { ForceRemove }",       // flag without a key
        "HKCR { B } HKCR { ",         // a later root broken: nothing of the first written
    };
    for (const char* script : malformed) {
        SCOPED_TRACE(script);
        MemoryRegistry registry;
        EXPECT_EQ(vxcom::Registrar().run(script, RegistrarMode::Register, registry),
                  HRESULT_FROM_WIN32(ERROR_BAD_FORMAT));
        EXPECT_EQ(registry.dump(), Lines{});
    }
}

// ---- The shared library ----

TEST(SharedLibrary, ExportsTheFourEntryPointsAndRunsItsScripts)
{
    // RTLD_NOW resolves every symbol at load, so an unresolved dependency fails here and dlerror
    // says why.
    void* library = dlopen(VXSDPAR_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    using EntryPoint = HRESULT(STDMETHODCALLTYPE*)();
    // dlsym gives null for a missing export; all four are checked together below before any is
    // called.
    const auto registerServer = reinterpret_cast<EntryPoint>(dlsym(library, "DllRegisterServer"));
    const auto unregisterServer = reinterpret_cast<EntryPoint>(dlsym(library, "DllUnregisterServer"));
    const auto canUnloadNow = reinterpret_cast<EntryPoint>(dlsym(library, "DllCanUnloadNow"));
    const auto getClassObject = reinterpret_cast<LPFNGETCLASSOBJECT>(dlsym(library, "DllGetClassObject"));
    ASSERT_TRUE(registerServer && unregisterServer && canUnloadNow && getClassObject);
    EXPECT_EQ(registerServer(), S_OK);
    // A second registration over the first and a second unregistration of nothing both return
    // S_OK.
    EXPECT_EQ(registerServer(), S_OK);  // again over its own registration
    EXPECT_EQ(unregisterServer(), S_OK);
    EXPECT_EQ(unregisterServer(), S_OK);
    // Preset to a non-null marker so the test can see the call clear it to nullptr.
    void* factory = reinterpret_cast<void*>(1);
    // A type library id is no class id, so the class factory lookup refuses it with
    // CLASS_E_CLASSNOTAVAILABLE.
    EXPECT_EQ(getClassObject(LIBID_VXDB2PARSERSLib, IID_IClassFactory, &factory), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(factory, nullptr);
    // No factory or object was handed out, so the library reports it can unload.
    EXPECT_EQ(canUnloadNow(), S_OK);
    dlclose(library);
}

}  // namespace

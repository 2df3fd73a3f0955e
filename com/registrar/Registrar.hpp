#pragma once
// Runs registry scripts: the text format in which a COM server describes the keys and
// values it registers, one script per class.
//
//   HKCR
//   {
//       ProgId.1 = s 'Description'            key with a default value
//       {
//           CLSID = s '{...}'
//       }
//       NoRemove CLSID                        kept on unregistration
//       {
//           ForceRemove {...} = s 'Desc'      removed with its subtree before registration
//           {
//               InprocServer32 = s '%MODULE%'
//               {
//                   val ThreadingModel = s 'Apartment'    named value
//               }
//           }
//       }
//   }
//
// Names are bare words or 'quoted' ('' stands for one quote); words, braces and '=' are
// separated by white space.  %NAME% in a name or value is replaced by a variable ("%%" is
// a percent sign).  A key marked Delete is removed, and nothing else is done to it, in
// both modes.
//
// Registering creates every key and sets every value, top down.  Unregistering removes
// a ForceRemove key with everything below it; a plain key loses the keys and values the
// script names and is itself removed only when no key is left below it, so that keys
// other servers wrote under it survive; a NoRemove key keeps itself (its subkeys are
// unregistered as the script says).  Execution stops at the first failure, leaving what
// was done before it.

#include "RegistryStore.hpp"

#include <map>
#include <string>

namespace vxcom {

enum class RegistrarMode { Register, Unregister };

class Registrar {
public:
    void addVariable(const std::string& name, const std::string& value) { m_variables[name] = value; }

    // HRESULT_FROM_WIN32(ERROR_BAD_FORMAT) for a script that does not follow the format
    // (nothing is then written), else the first failure of the store, else S_OK.
    HRESULT run(const std::string& script, RegistrarMode mode, RegistryStore& store) const;

private:
    std::map<std::string, std::string> m_variables;
};

}  // namespace vxcom

/*
 * Runs every class script through one Registrar that has MODULE set to the module path. Any
 * exception becomes an HRESULT: E_OUTOFMEMORY for bad_alloc and E_UNEXPECTED for anything else.
 */
#include "ClassRegistration.hpp"

#include <new>

namespace vxcom {

HRESULT RunClassScripts(const ScriptLoader& load, const std::string& modulePath, RegistrarMode mode,
                        RegistryStore& store) noexcept
{
    try {
        Registrar registrar;
        registrar.addVariable("MODULE", modulePath);
        for (int id : kRegistryScriptIds) {
            std::string script;
            // A failed load stops the loop before that script runs, just as a failed run does.
            HRESULT hr = load(id, script);
            if (SUCCEEDED(hr))
                hr = registrar.run(script, mode, store);
            if (FAILED(hr))
                return hr;
        }
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

}  // namespace vxcom

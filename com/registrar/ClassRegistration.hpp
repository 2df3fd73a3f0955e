#pragma once
// Registration of the module's classes: each class's registry script, in the order of
// the class table, registered or unregistered until the first one fails.  Where the
// scripts come from (resources of the library, or text built into it) and which
// registry they change is the caller's.

#include "Registrar.hpp"
#include "RegistryStore.hpp"

#include <functional>
#include <string>

namespace vxcom {

// Resource ids of the classes' registry scripts, in class-table order: DB26Parser,
// DB271Parser, DB272Parser, DB28Parser.
inline constexpr int kRegistryScriptIds[] = {3250, 3251, 3252, 3253};

// Fetches the script with the given resource id into `text`.
using ScriptLoader = std::function<HRESULT(int id, std::string& text)>;

// Runs every class's script in table order with %MODULE% set to `modulePath`, stopping
// at the first failure and returning it; the classes before it stay (un)registered.
// Throws nothing.  The type library is left alone in both modes.
HRESULT RunClassScripts(const ScriptLoader& load, const std::string& modulePath, RegistrarMode mode,
                        RegistryStore& store) noexcept;

// The scripts built into the library from com/registry/*.rgs, the same text the Windows
// build embeds as REGISTRY resources.
HRESULT LoadBuiltinScript(int id, std::string& text);

}  // namespace vxcom

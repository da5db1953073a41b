#pragma once
#include <cstdint>

// A remote configuration provider, or which providers a variable accepts. The values are
// fixed. ServerConfigs names it ServerConfigs::ProviderType.
// Studio is the studio host's own configuration document.
enum class ProviderType : int32_t { Firebase = 0, Studio = 1, None = 100, Any = 101 };

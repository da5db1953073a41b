/*
 * Binds the four edge nodes to scene fields of the same names.
 */
#include "round/LimitGroup.h"

#include "engine/Fields.h"

eng::FieldTable<LimitGroup> LimitGroup::Fields() {
    return {{"top", &LimitGroup::top},
            {"bottom", &LimitGroup::bottom},
            {"left", &LimitGroup::left},
            {"right", &LimitGroup::right}};
}

/*
 * Maps scene field names straight onto the members of CanvasGroup and RectMask; a new field must
 * be listed here before scene data can set it.
 */
#include "engine/CanvasGroup.h"

#include "engine/Fields.h"

namespace eng {

FieldTable<CanvasGroup> CanvasGroup::Fields() {
    return {{"alpha", &CanvasGroup::alpha},
            {"interactable", &CanvasGroup::interactable},
            {"blocksRaycasts", &CanvasGroup::blocksRaycasts}};
}

FieldTable<RectMask> RectMask::Fields() {
    return {{"inverted", &RectMask::inverted},
            {"hole", &RectMask::hole},
            {"clips", &RectMask::clips},
            {"margin", &RectMask::margin}};
}

}  // namespace eng

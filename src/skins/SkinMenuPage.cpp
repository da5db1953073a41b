/*
 * Binds scene field names to the page's members; `nullPanel` may stay unset.
 */
#include "skins/SkinMenuPage.h"

#include "engine/Fields.h"
#include "skins/SkinPanel.h"

eng::FieldTable<SkinMenuPage> SkinMenuPage::Fields() {
    return {{"panels", &SkinMenuPage::panels, eng::Need::required}, {"nullPanel", &SkinMenuPage::nullPanel}};
}

#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"

namespace eng {
template <class C>
class FieldTable;
class Text;
}

// Shows one entry of the text table on the eng::Text of its node. Shown before the table is
// loaded, it waits for the first load; after a language change the options call RefreshAll.
class LocalizedText : public eng::Component {
  public:
    static eng::FieldTable<LocalizedText> Fields();  // the scene fields
    // Set in the scene data.
    int id = -1;  // entry of `index`, or a line number of the whole table when `index` is empty; negative:
                  // leave the widget alone
    std::string index;
    std::string suffix;
    bool upperCase = false;
    bool capitalized = false;    // the small-capitals form; `id` is then a line number whatever `index` says
    bool capitalizedSP = false;  // scale the capitals' size with the screen height
    int capitalizedSize = 130;

    bool setup = false;  // registered in `all`
    static std::vector<LocalizedText*> all;
    eng::Text* m_text = nullptr;  // found on first use
    bool bestFit = false;         // the widget's own setting, captured when it is found
    std::string rText;            // the last text this component set

    // Refreshes; the first time also registers in `all`. Runs each time the component is shown.
    void Initialize();
    void Refresh();
    void Set(const std::string& text);
    void Append(const std::string& text, const std::string& separator);
    // Re-renders every registered component, last first, dropping those whose node is going.
    static void RefreshAll();
    // Forgets `all` (the game's reset; the components themselves belong to the world).
    static void Reset();

    void OnEnable() override { Initialize(); }
    void OnDestroy() override;

  private:
    eng::Text* Widget();
};

/*
 * Keeps a node's text widget in step with the localization table. Initialize renders the entry and
 * registers the component in the shared list `all`, which RefreshAll walks to render again.
 * Refresh builds the string, and Set writes it to the widget and remembers it in rText, so an
 * unchanged string costs nothing. While the table is not loaded, Refresh leaves a callback to
 * itself with Localization, which OnDestroy takes back.
 */
#include "localization/LocalizedText.h"

#include <algorithm>

#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "localization/Localization.h"
#include "localization/TextCase.h"

eng::FieldTable<LocalizedText> LocalizedText::Fields() {
    return {{"id", &LocalizedText::id},
            {"index", &LocalizedText::index},
            {"suffix", &LocalizedText::suffix},
            {"upperCase", &LocalizedText::upperCase},
            {"capitalized", &LocalizedText::capitalized},
            {"capitalizedSP", &LocalizedText::capitalizedSP},
            {"capitalizedSize", &LocalizedText::capitalizedSize}};
}

std::vector<LocalizedText*> LocalizedText::all;

void LocalizedText::Initialize() {
    if (id < 0) return;
    Refresh();
    if (!setup) {
        // The flag keeps a component that is shown again from entering the list twice.
        all.push_back(this);
        setup = true;
    }
}

void LocalizedText::Refresh() {
    if (!Localization::initialized) {
        // The callback captures this, so it must not outlive the component; OnDestroy unsubscribes
        // under the same key.
        Localization::SubscribeInitialization(this, [this] { Refresh(); });
        return;
    }
    if (id < 0) return;
    std::string text = capitalized ? Localization::GetCapitalized(id, capitalizedSize, capitalizedSP)
                                   : Localization::GetText(index, id, false);
    // The suffix is joined after this step and keeps its own case.
    if (upperCase) text = TextCase::ToUpper(text);
    Set(text + suffix);
}

void LocalizedText::Set(const std::string& text) {
    if (text == rText) return;
    // Widget() comes before bestFit is used, because the first lookup is what captures the
    // widget's setting.
    eng::Text* widget = Widget();
    rText = text;
    if (!widget) return;
    // Best fit is re-applied because code that shrinks a text by hand may have turned it off.
    widget->bestFit = bestFit;
    if (widget->text != text) widget->text = text;
}

void LocalizedText::Append(const std::string& text, const std::string& separator) {
    eng::Text* widget = Widget();
    if (!widget) return;
    widget->text += separator + text;
    // Remembering the joined text lets a later Set with the unextended text count as a change and
    // replace it.
    rText = widget->text;
}

void LocalizedText::RefreshAll() {
    // Counting down means an erase at i shifts just the entries already visited. The test comes
    // before the decrement, so the unsigned index ends at 0 without wrapping.
    for (size_t i = all.size(); i-- > 0;) {
        LocalizedText* t = all[i];
        if (t->GetNode().IsDestroyed())
            all.erase(all.begin() + i);
        else
            t->Refresh();
    }
}

void LocalizedText::Reset() {
    all.clear();
}

void LocalizedText::OnDestroy() {
    Localization::UnsubscribeInitialization(this);
    // A component that never registered, such as one with a negative id, is not found and nothing
    // is erased.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

eng::Text* LocalizedText::Widget() {
    if (!m_text) {
        // A failed lookup is not remembered, so the next call tries again. A successful one stores
        // bestFit before Set can write to the widget.
        m_text = Get<eng::Text>();
        if (m_text) bestFit = m_text->bestFit;
    }
    return m_text;
}

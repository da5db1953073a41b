#include "social/ComfortButton.h"

#include "engine/Button.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "social/ComfortPage.h"

eng::FieldTable<ComfortButton> ComfortButton::Fields() {
    return {{eng::fromLoader, &ComfortButton::loader},
            {"container", &ComfortButton::container, eng::Need::required}};
}

void ComfortButton::Awake() {
    eng::Handlers::Register("ComfortPage.Open", [this](const std::string&) { Open(); });
}

void ComfortButton::OnDestroy() {
    eng::Handlers::Unregister("ComfortPage.Open");
}

void ComfortButton::Open() {
    if (loader && container) ComfortPage::Open(*loader, *container);
}

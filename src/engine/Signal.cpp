/*
 * Keeps the shared list of signals that must have a listener and fails with the names of those
 * that have none.
 */
#include "engine/Signal.h"

#include <stdexcept>

namespace eng {

// Entries are bare pointers that Missing and Reset call through, so a signal has to stay alive
// while it is listed.
std::vector<SignalBase*>& Wiring::Required() {
    static std::vector<SignalBase*> list;
    return list;
}

void Wiring::Require(std::vector<SignalBase*> signals) {
    auto& list = Required();
    list.insert(list.end(), signals.begin(), signals.end());
}

std::vector<std::string> Wiring::Missing() {
    std::vector<std::string> out;
    for (const SignalBase* s : Required())
        if (s->ConnectionCount() == 0) out.push_back(s->name());
    return out;
}

void Wiring::Check() {
    std::vector<std::string> missing = Missing();
    if (missing.empty()) return;
    std::string names;
    for (const std::string& m : missing) names += (names.empty() ? "" : ", ") + m;
    throw std::logic_error("not connected: " + names);
}

void Wiring::Reset() {
    for (SignalBase* s : Required()) s->DisconnectAll();
    Required().clear();
}

}  // namespace eng

/*
 * Keeps two tables keyed by action: one holds the text stored in the action variables, the other
 * holds the caption suffix and the save button caption. Every lookup scans its table in order. An
 * unknown action or text gives the empty text, no action, or a null look.
 */
#include "common/WindowAction.h"

namespace zrv {

namespace {

struct Named {
    WindowAction action;
    const char* text;
};

constexpr Named kActions[] = {
    {WindowAction::Novy, "novy"},
    {WindowAction::Upravit, "upravit"},
    {WindowAction::Vymazat, "vymazat"},
    {WindowAction::Zobrazit, "zobrazit"},
};

struct Look {
    WindowAction action;
    ActionLook look;
};

constexpr Look kLooks[] = {
    {WindowAction::Novy, {" (Nový záznam)", "Uložit"}},
    {WindowAction::Upravit, {" (Upravit záznam)", "Uložit"}},
    {WindowAction::Vymazat, {" (Vymazat záznam)", "Vymazat"}},
    {WindowAction::Zobrazit, {" (Zobrazit záznam)", nullptr}},
};

}  // namespace

QString actionText(WindowAction action) {
    for (const Named& n : kActions)
        if (n.action == action) return QString::fromLatin1(n.text);
    return QString();
}

std::optional<WindowAction> windowAction(const QString& text) {
    for (const Named& n : kActions)
        if (text == QLatin1String(n.text)) return n.action;
    return std::nullopt;
}

// An empty optional equals neither action, so "no action" is not read-only.
bool isReadOnly(std::optional<WindowAction> action) {
    return action == WindowAction::Vymazat || action == WindowAction::Zobrazit;
}

// An empty optional matches no entry and gets null.
const ActionLook* actionLook(std::optional<WindowAction> action) {
    for (const Look& l : kLooks)
        if (action == l.action) return &l.look;
    return nullptr;
}

}  // namespace zrv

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

bool isReadOnly(std::optional<WindowAction> action) {
    return action == WindowAction::Vymazat || action == WindowAction::Zobrazit;
}

}  // namespace zrv

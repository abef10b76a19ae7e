#include "common/view/CzechQtTexts.h"

#include <QLibraryInfo>
#include <QLocale>
#include <cstring>

namespace zrv {

namespace {

// Contexts that Qt renamed, with the context the translation still uses for
// the same texts ("Folder", "Drive" of the file dialog's type column).
struct FormerContext {
    const char* current;
    const char* former;
};
constexpr FormerContext kFormerContexts[] = {
    {"QAbstractFileIconProvider", "QFileDialog"},
    {"QAbstractFileIconProvider", "QFileIconProvider"},
};

}  // namespace

bool CzechQtTexts::load() {
    return qtbase_.load(QLocale(QLocale::Czech), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

QString CzechQtTexts::translate(const char* context, const char* sourceText, const char* disambiguation, int n) const {
    QString text = qtbase_.translate(context, sourceText, disambiguation, n);
    if (!text.isEmpty() || !context) return text;
    for (const FormerContext& f : kFormerContexts) {
        if (std::strcmp(context, f.current) != 0) continue;
        text = qtbase_.translate(f.former, sourceText, disambiguation, n);
        if (text.isEmpty()) text = qtbase_.translate(f.former, sourceText, nullptr, n);
        if (!text.isEmpty()) return text;
    }
    return text;
}

bool CzechQtTexts::isEmpty() const { return qtbase_.isEmpty(); }

}  // namespace zrv

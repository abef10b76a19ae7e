// Qt's own Czech translation for the texts Qt draws itself (standard buttons,
// file dialogs), with the texts whose context Qt renamed after the
// translation was made looked up under their former context.
#pragma once

#include <QTranslator>

namespace zrv {

class CzechQtTexts : public QTranslator {
public:
    // False when Qt's Czech translation is not installed.
    bool load();
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override;

private:
    QTranslator qtbase_;
};

}  // namespace zrv

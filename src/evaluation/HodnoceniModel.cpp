#include "evaluation/HodnoceniModel.h"

#include "common/AppState.h"
#include "common/Database.h"
#include "common/Dates.h"
#include "common/Text.h"
#include "evaluation/EvaluationTypeNames.h"

namespace zrv {

HodnoceniModel::HodnoceniModel(AppState& st) : st_(st) {
    for (int f = 1; f <= kTypes; ++f)
        frames_[f - 1] = QStringLiteral("Hodnocení %1").arg(f);
}

void HodnoceniModel::load(Database& db) {
    tabs_.clear();
    texts_.fill(QString());
    for (auto& type : st_.PuvodniPopis)
        type.fill(QString());
    selected_ = 0;
    shownFrame_ = 0;

    // A table that cannot be read ends the load (the window does not open):
    // a save from a half-read table would blank the scales. A damaged value
    // is skipped: a missing row or a Null text reads as empty. The rows, the
    // number of types and the tab names are read at one moment: another
    // copy's save in between would put one type's name over another's
    // grades, and a save of this window would store that mix.
    Database::ReadTransaction moment(db);
    const Rows rows = db.query(QStringLiteral("SELECT cr, popis, muzivatel, mdatum FROM hodnoceni ORDER BY cr"));
    for (int r = 0; r < rows.count(); ++r) {
        const int code = rows.value(r, 0).toInt();
        const int t = code / 10 + 1;
        const int j = code % 10;
        if (t < 1 || t > kTypes || j < 1 || j > kRows) continue;
        texts_[index(code)] = rows.value(r, 1).toString();
        if (j <= 5) st_.PuvodniPopis[t - 1][j] = rows.value(r, 1).toString();
    }

    // Each tab's caption is its type's name as stored.
    const int n = qMin(evaluationTypeCount(db), int(kTypes));
    for (int t = 1; t <= n; ++t)
        tabs_ << storedTypeNameOfFirstRow(db, t);
    moment.end();
    if (!tabs_.isEmpty()) selected_ = 1;

    QString who;
    QString when;
    if (!rows.isEmpty()) {
        who = trim(rows.value(0, 2).toString());
        when = trim(formatDate(fromDbDate(rows.value(0, 3))));
    }
    status_ = QStringLiteral("Poslední úprava:   ") + who + QStringLiteral("  ") + when;
}

void HodnoceniModel::select(int t) { selected_ = t >= 1 && t <= typeCount() ? t : 0; }

void HodnoceniModel::showSelected() {
    shownFrame_ = selected_;
    if (selected_ > 0) frames_[selected_ - 1] = tabs_.at(selected_ - 1);
}

bool HodnoceniModel::add(const QString& name) {
    if (trim(name).isEmpty() || typeCount() >= kTypes) return false;
    tabs_ << name;
    frames_[typeCount() - 1] = name;
    selected_ = typeCount();
    showSelected();
    return true;
}

bool HodnoceniModel::rename(const QString& name) {
    if (trim(name).isEmpty() || selected_ == 0) return false;
    tabs_[selected_ - 1] = name;
    return true;
}

void HodnoceniModel::remove() {
    const int s = selected_;
    if (s == 0) return;
    st_.OdebraneHodnoceni.resize(st_.PocetOdebranych);
    st_.OdebraneHodnoceni.append(int16_t(s));
    st_.PocetOdebranych = int16_t(st_.OdebraneHodnoceni.size());
    // The last slot keeps its texts and caption.
    for (int t = s; t < kTypes; ++t) {
        for (int j = 1; j <= kRows; ++j)
            texts_[index(cr(t, j))] = texts_[index(cr(t + 1, j))];
        for (int j = 1; j <= 5; ++j)
            st_.PuvodniPopis[t - 1][j] = st_.PuvodniPopis[t][j];
        frames_[t - 1] = frames_[t];
    }
    tabs_.removeAt(s - 1);
    // The tab now standing at s, or the last one when s was the last.
    selected_ = qMin(s, typeCount());
    shownFrame_ = selected_;
}

void HodnoceniModel::upperCaseAbbreviations() {
    for (int t = 1; t <= typeCount(); ++t) {
        QString& a = texts_[index(cr(t, kAbbreviation))];
        a = a.toUpper();
    }
}

bool HodnoceniModel::abbreviationRepeated(int t) const {
    if (t < 1 || t > typeCount()) return false;
    const QString own = trim(text(cr(t, kAbbreviation)));
    int count = 0;
    for (int other = 1; other <= typeCount(); ++other)
        if (trim(text(cr(other, kAbbreviation))) == own) ++count;
    return count > 1;
}

void HodnoceniModel::close() {
    st_.PocetOdebranych = 0;
    st_.OdebraneHodnoceni.clear();
}

}  // namespace zrv

// What the evaluation scales window edits, without its widgets: the tabs (one
// per type in use, at most ten), the 70 box texts indexed by row code, the
// frame captions, and in the process-wide state the grade texts as loaded
// (PuvodniPopis) and the removed tab numbers (OdebraneHodnoceni).
#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace zrv {

class Database;
struct AppState;

class HodnoceniModel {
public:
    static constexpr int kTypes = 10;
    static constexpr int kRows = 7;  // grades 1-5, coefficient, abbreviation
    static constexpr int kCoefficient = 6;
    static constexpr int kAbbreviation = 7;

    explicit HodnoceniModel(AppState& st);

    // Row code of row j (1-7) of the type at tab position t (from 1).
    static int cr(int t, int j) { return 10 * (t - 1) + j; }
    static bool isAbbreviationBox(int cr) { return cr % 10 == kAbbreviation; }

    // Reads the 70 rows, the types in use and the last change. A Null value
    // reads as empty. Throws DbError when a read fails; the model is then
    // not to be saved.
    void load(Database& db);
    // The status panel: "Poslední úprava:   " login, two blanks, date.
    const QString& status() const { return status_; }

    const QStringList& tabs() const { return tabs_; }
    int typeCount() const { return int(tabs_.size()); }
    int selected() const { return selected_; }  // tab from 1; 0 none
    void select(int t);
    // Frame shown (from 1; 0 none) and the captions of the ten frames.
    int shownFrame() const { return shownFrame_; }
    QString frameCaption(int frame) const { return frames_.at(frame - 1); }

    QString text(int cr) const { return texts_.at(index(cr)); }
    void setText(int cr, const QString& t) { texts_[index(cr)] = t; }

    // A click on a tab and every activation: the selected tab's frame shows,
    // with the tab's caption.
    void showSelected();
    // Adds a tab after the last and shows it; false when the name trims to
    // nothing or ten types exist.
    bool add(const QString& name);
    // The selected tab takes the name as typed; false for a blank name or no
    // tab. The frame keeps its caption until the type is shown again.
    bool rename(const QString& name);
    // Removes the selected tab: the boxes, originals and frame captions of
    // the types behind it move down one place. Nothing without a tab.
    void remove();
    // Upper-cases the abbreviation boxes of the types in use.
    void upperCaseAbbreviations();
    // More than one type in use has the trimmed abbreviation of tab t.
    bool abbreviationRepeated(int t) const;
    // The window closes: the list of removals is emptied.
    void close();

private:
    static int index(int cr) { return (cr / 10) * kRows + cr % 10 - 1; }

    AppState& st_;
    QStringList tabs_;
    std::array<QString, kTypes * kRows> texts_{};
    std::array<QString, kTypes> frames_{};
    int selected_ = 0;
    int shownFrame_ = 0;
    QString status_;
};

}  // namespace zrv

// The rights editor on real files: the boxes a stored string loads into, the
// administrator and pair rules, and the string that OK writes back.
#include "security/AdminFixture.h"
#include "security/RightsString.h"
#include "security/frmAdmiPrav.h"
#include "security/frmAdmiSkupina.h"
#include "security/frmAdmiSkupinaAdd.h"

#include <map>

namespace zrv {
namespace {

using test::AdminBench;
using test::kPravaAdmin;
using test::kPravaUsers;

// 64 blanks with "0" at every editor position, then the given characters.
QString written(std::map<int, char> at = {}) {
    QString s(kEditorLength, QLatin1Char(' '));
    for (Right r : kEditorPositions)
        s[position(r) - 1] = QLatin1Char('0');
    for (const auto& [p, c] : at)
        s[p - 1] = QLatin1Char(c);
    return s;
}

// "1" or "0" per box in position order; "-" marks a disabled box.
QString boxes(const frmAdmiPrav& f) {
    QString s;
    for (Right r : kEditorPositions) {
        const CheckBox* b = f.box(r);
        s += b->checked() ? QLatin1Char('1') : QLatin1Char('0');
        if (!b->enabled()) s += QLatin1Char('-');
    }
    return s;
}

class RightsEditorTest : public testing::Test, public AdminBench {
protected:
    // Opened as "&Práva..." does, for the list entry of that text.
    frmAdmiPrav* openFor(const QString& entry) {
        auto* groups = show<frmAdmiSkupina>();
        const int i = int(groups->lstSkupiny.items().indexOf(entry));
        EXPECT_GE(i, 0) << entry.toStdString();
        groups->lstSkupiny.userPick(i);
        groups->cmdPrava.userClick();
        return find<frmAdmiPrav>();
    }
};

TEST_F(RightsEditorTest, StoredStringsLoadIntoTheBoxesAndOkWritesSixtyFourCharacters) {
    struct Case {
        const char* label;
        QString prava;
        QString shown;   // boxes(), in position order
        QString stored;  // after OK without a change
    };
    // Seed "admin": every other box ticked and disabled but the impacts,
    // whose positions are blank.
    QString adminShown = QStringLiteral("1");
    for (Right r : kEditorPositions)
        if (r != Right::Administrator)
            adminShown +=
                (r == Right::ViewImpacts || r == Right::ModifyImpacts) ? QStringLiteral("0-") : QStringLiteral("1-");
    QString adminStored = kPravaAdmin;
    adminStored[42] = adminStored[43] = QLatin1Char('0');
    QString usersStored = kPravaUsers;
    usersStored[42] = usersStored[43] = QLatin1Char('0');
    const Case cases[] = {
        {"seed admin", kPravaAdmin, adminShown, adminStored},
        {"seed users", kPravaUsers, QStringLiteral("01000111111000000000000000000110"), usersStored},
        {"new group", QStringLiteral(" "), QStringLiteral("00000000000000000000000000000000"), written()},
        // A modify right stored without its view right: both ticked.
        {"modify without view", written({{31, '0'}, {32, '1'}, {44, '1'}}),
         QStringLiteral("00000000000001100000000001100000"), written({{31, '1'}, {32, '1'}, {43, '1'}, {44, '1'}})},
        {"shorter than its positions", QStringLiteral("0     1"), QStringLiteral("01000000000000000000000000000000"),
         written({{7, '1'}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        addGroup(QStringLiteral("skupina"), c.prava);
        frmAdmiPrav* f = openFor(QStringLiteral("skupina"));
        ASSERT_TRUE(f);
        EXPECT_EQ(f->txtSkupina.text(), QStringLiteral("skupina"));
        EXPECT_TRUE(f->txtSkupina.locked());
        EXPECT_EQ(boxes(*f), c.shown);
        f->cmdOk.userClick();
        EXPECT_FALSE(find<frmAdmiPrav>());
        EXPECT_EQ(prava(QStringLiteral("skupina")), c.stored);
        EXPECT_EQ(c.stored.size(), 64);
        db().execute(QStringLiteral("DELETE FROM skupiny WHERE skupina = 'skupina'"));
    }
}

TEST_F(RightsEditorTest, AdministratorTicksAndLocksEveryBoxAndClearingItClearsThemAll) {
    frmAdmiPrav* f = openFor(QStringLiteral("users"));
    ASSERT_TRUE(f);
    f->chkAdministrator.userClick();
    QString all = QStringLiteral("1");
    for (int i = 1; i < 32; ++i)
        all += QStringLiteral("1-");
    EXPECT_EQ(boxes(*f), all);
    // A disabled box takes no click.
    f->chkDopadyModi.userClick();
    EXPECT_TRUE(f->chkDopadyModi.checked());

    f->chkAdministrator.userClick();
    EXPECT_EQ(boxes(*f), QString(32, QLatin1Char('0')));
    f->cmdOk.userClick();
    EXPECT_EQ(prava(QStringLiteral("users")), written());
}

TEST_F(RightsEditorTest, AModifyBoxNeedsItsViewBox) {
    frmAdmiPrav* f = openFor(QStringLiteral("users"));
    ASSERT_TRUE(f);
    ASSERT_FALSE(f->chkZdroje.checked());
    f->chkZdrojeModi.userClick();  // ticks the view box too
    EXPECT_TRUE(f->chkZdroje.checked());
    f->chkZdrojeModi.userClick();  // cleared alone
    EXPECT_TRUE(f->chkZdroje.checked());
    EXPECT_FALSE(f->chkZdrojeModi.checked());
    f->chkZdrojeModi.userClick();
    f->chkZdroje.userClick();  // clears the modify box too
    EXPECT_FALSE(f->chkZdroje.checked());
    EXPECT_FALSE(f->chkZdrojeModi.checked());
    // Set by the program, the rule runs as well; other pairs are untouched.
    f->setBox(f->chkStrediskaModi, true);
    EXPECT_TRUE(f->chkStrediska.checked());
    EXPECT_FALSE(f->chkCinnosti.checked());
}

TEST_F(RightsEditorTest, ANewGroupTypedWithBlanksIsShownAsTypedAndStoredUnderItsTrimmedName) {
    auto* add = show<frmAdmiSkupinaAdd>();
    add->txtSkupina.userEdit(QStringLiteral("  sklad "));
    dialogs.expectMessage(QStringLiteral("Chcete k nové skupině rovnou nastavit práva?"), Answer::Yes);
    add->cmdUlozit.userClick();
    EXPECT_FALSE(find<frmAdmiSkupinaAdd>());
    frmAdmiPrav* f = find<frmAdmiPrav>();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->txtSkupina.text(), QStringLiteral("  sklad "));
    EXPECT_EQ(boxes(*f), QString(32, QLatin1Char('0')));
    f->chkAKvarely.userClick();
    f->cmdOk.userClick();
    EXPECT_EQ(prava(QStringLiteral("sklad")), written({{7, '1'}}));
}

TEST_F(RightsEditorTest, OkWritesOnlyTheRowItLoadedAndKeepsTheWindowWhenThatRowIsGone) {
    // A sibling in another letter case, as an older file may hold.
    addGroup(QStringLiteral("USERS"), QStringLiteral(" "));
    frmAdmiPrav* f = openFor(QStringLiteral("USERS"));
    ASSERT_TRUE(f);
    EXPECT_EQ(boxes(*f), QString(32, QLatin1Char('0')));
    f->chkATisk.userClick();
    f->cmdOk.userClick();
    EXPECT_EQ(prava(QStringLiteral("USERS")), written({{9, '1'}}));
    EXPECT_EQ(prava(QStringLiteral("users")), kPravaUsers);

    // Removed by another copy while the window is open: no row changes.
    f = openFor(QStringLiteral("USERS"));
    ASSERT_TRUE(f);
    db().execute(QStringLiteral("DELETE FROM skupiny WHERE skupina = 'USERS' COLLATE BINARY"));
    f->cmdOk.userClick();
    EXPECT_TRUE(find<frmAdmiPrav>());
    EXPECT_EQ(groups(), QStringList({"admin", "users"}));
}

TEST_F(RightsEditorTest, AGroupGoneBeforeTheLoadIsNotOpened) {
    auto* groups = show<frmAdmiSkupina>();
    groups->lstSkupiny.userPick(1);
    db().execute(QStringLiteral("DELETE FROM skupiny WHERE skupina = 'users'"));
    dialogs.expectMessage(QStringLiteral("Skupina 'users' již neexistuje !"));
    groups->cmdPrava.userClick();
    EXPECT_FALSE(find<frmAdmiPrav>());
}

TEST_F(RightsEditorTest, AnOpenEditorKeepsItsGroupAndOkNeedsTheAdministratorRight) {
    frmAdmiPrav* f = openFor(QStringLiteral("users"));
    ASSERT_TRUE(f);
    // Another entry chosen: the open window comes forward unchanged.
    EXPECT_EQ(openFor(QStringLiteral("admin")), f);
    EXPECT_EQ(f->txtSkupina.text(), QStringLiteral("users"));

    // Another copy took the administrator right away meanwhile.
    setPrava(QStringLiteral("admin"), written({{7, '1'}}));
    f->chkATisk.userClick();
    dialogs.expectMessage(QStringLiteral("Nemáte oprávnění spravovat uživatele, skupiny a jejich práva !"));
    f->cmdOk.userClick();
    EXPECT_TRUE(find<frmAdmiPrav>());
    EXPECT_EQ(prava(QStringLiteral("users")), kPravaUsers);
}

}  // namespace
}  // namespace zrv

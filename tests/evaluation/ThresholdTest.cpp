// The significance threshold window under a decimal comma and a decimal point.
#include "WindowFixture.h"

using namespace zrv;
using namespace zrv::test;

namespace {

// Czech formatting uses a decimal comma, so "13.5" under this locale is not a number at all.
const QLocale kDecimalComma(QLocale::Czech, QLocale::CzechRepublic);
const QLocale kDecimalPoint(QLocale::English, QLocale::UnitedStates);
// The message for text that does not parse as a number in the current format, including blanks,
// trailing letters, inf and nan.
const QString kNoNumber = QStringLiteral("Hranice významnosti musí být číslo!");
// The message for a number that parses but falls outside int16_t once rounded; "32767,5" lands
// here because it rounds to 32768.
const QString kOutOfRange = QStringLiteral("Hranice významnosti musí být číslo od -32768 do 32767!");

}  // namespace

// A fresh bench shows the threshold 0; the text is read from ctx.st.Hranice again each time the
// window is shown.
TEST(ThresholdTest, LoadShowsTheThreshold) {
    WindowBench b;
    frmHranice* w = b.threshold();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), "Hranice významnosti");
    EXPECT_EQ(w->txtHranice.text(), "0");
    EXPECT_EQ(w->txtHranice.maxLength(), 50);
    w->cmdStorno.userClick();
    // Changing the stored value after Storno closed the window must show up when it is reopened,
    // proving the text is not cached.
    b.ctx.st.Hranice = -7;
    EXPECT_EQ(b.threshold()->txtHranice.text(), "-7");
}

TEST(ThresholdTest, SaveByRegionalFormat) {
    struct Case {
        const char* region;
        const QLocale& locale;
        const char* text;
        // A value means the save succeeds and stores it; nullopt means it is refused with
        // `message`.
        std::optional<int16_t> stored;  // nullopt: refused
        // Left empty for accepted cases, where no message is scripted.
        QString message = QString();
    };
    // Halves round to the even neighbour in both formats: 12,5 gives 12 and 13,5 gives 14.
    // Surrounding blanks are accepted, but trailing letters are refused.
    const Case cases[] = {
        {"comma", kDecimalComma, "12,5", 12},
        {"comma", kDecimalComma, "13,5", 14},
        {"comma", kDecimalComma, "13.5", std::nullopt, kNoNumber},
        {"comma", kDecimalComma, "240", 240},
        {"comma", kDecimalComma, "  240  ", 240},
        {"comma", kDecimalComma, "-5", -5},
        {"comma", kDecimalComma, "", std::nullopt, kNoNumber},
        {"comma", kDecimalComma, "   ", std::nullopt, kNoNumber},
        {"comma", kDecimalComma, "abc", std::nullopt, kNoNumber},
        {"comma", kDecimalComma, "12abc", std::nullopt, kNoNumber},
        {"comma", kDecimalComma, "32767", 32767},
        {"comma", kDecimalComma, "-32768", -32768},
        {"comma", kDecimalComma, "32767,5", std::nullopt, kOutOfRange},
        {"comma", kDecimalComma, "40000", std::nullopt, kOutOfRange},
        {"comma", kDecimalComma, "-40000", std::nullopt, kOutOfRange},
        {"point", kDecimalPoint, "13.5", 14},
        {"point", kDecimalPoint, "12.5", 12},
        {"point", kDecimalPoint, "-5", -5},
        {"point", kDecimalPoint, "x", std::nullopt, kNoNumber},
        {"comma", kDecimalComma, "inf", std::nullopt, kNoNumber},
        {"comma", kDecimalComma, "-inf", std::nullopt, kNoNumber},
        {"comma", kDecimalComma, "nan", std::nullopt, kNoNumber},
        {"point", kDecimalPoint, "inf", std::nullopt, kNoNumber},
        {"point", kDecimalPoint, "-inf", std::nullopt, kNoNumber},
        {"point", kDecimalPoint, "nan", std::nullopt, kNoNumber},
    };
    for (const Case& c : cases) {
        // Names the locale and the text in any failure so one of the many cases can be found.
        SCOPED_TRACE(std::string(c.region) + " '" + c.text + "'");
        // A new bench per case, so settings and form state from one case cannot reach the next.
        WindowBench b;
        // A non-default starting value, so a refused save can be seen to leave it at 3.
        b.ctx.st.Hranice = 3;
        frmHranice* w = b.threshold();
        ASSERT_TRUE(w);
        w->setRegionalFormat(c.locale);
        w->txtHranice.userEdit(QString::fromUtf8(c.text));
        // The scripted message must be expected before the click that raises it.
        if (!c.stored) b.dialogs.expectMessage(c.message);
        w->cmdUlozit.userClick();
        EXPECT_TRUE(b.dialogs.done());
        if (c.stored) {
            // An accepted value goes both to the in-memory state and to the settings store as its
            // decimal text, and the window closes.
            EXPECT_EQ(b.ctx.st.Hranice, *c.stored);
            EXPECT_EQ(b.settings.read(keys::hranice), QString::number(*c.stored));
            EXPECT_FALSE(b.ctx.forms.isLoaded(frmHranice::kName));
        } else {
            // On refusal the window stays loaded, nothing reaches the settings, and focus returns
            // to the text box for correction.
            EXPECT_EQ(b.dialogs.messages().back().title, "Hranice významnosti");
            EXPECT_EQ(b.ctx.st.Hranice, 3);
            EXPECT_FALSE(b.settings.values().contains(keys::hranice));
            EXPECT_TRUE(b.ctx.forms.isLoaded(frmHranice::kName));
            EXPECT_EQ(w->focused(), &w->txtHranice);
        }
    }
}

// Storno closes without saving; a group whose rights lack the needed right gets a message instead
// of a save.
TEST(ThresholdTest, StornoAndAMissingRightStoreNothing) {
    WindowBench b;
    frmHranice* w = b.threshold();
    w->txtHranice.userEdit(QStringLiteral("50"));
    w->cmdStorno.userClick();
    EXPECT_FALSE(b.ctx.forms.isLoaded(frmHranice::kName));

    // A 64-character rights string of '1's with its first and last characters set to '0'.
    b.setRights(QString(64, u'1').replace(0, 1, u'0').replace(63, 1, u'0'));
    w = b.threshold();
    w->txtHranice.userEdit(QStringLiteral("50"));
    b.dialogs.expectMessage(QStringLiteral("Nemáte oprávnění měnit hranici významnosti !"));
    w->cmdUlozit.userClick();
    // Still the bench default 0, since the refused save stored nothing.
    EXPECT_EQ(b.ctx.st.Hranice, 0);
    EXPECT_FALSE(b.settings.values().contains(keys::hranice));
}

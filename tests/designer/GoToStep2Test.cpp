// "İleri" in the Step 1 window: what goes over to Step 2 in the print-job state, and the
// Step 2 window coming up (a stand-in here: the designer does not know that window).

#include "Step1WindowFixture.h"
#include "ValuePrinters.h"
#include "WindowInput.h"

#include <ostream>

namespace {

// Counts its loads and activations, so that a test sees a window shown anew or only again.
class Step2StandIn : public Forms::Form {
public:
    // The form is created inside the registered factory and the counts outlive each object, so
    // they are static, and SetUp has to zero them for every test.
    static inline int loads = 0;
    static inline int activations = 0;

protected:
    void Load() override { ++loads; }
    void Activate() override { ++activations; }
};

class GoToStep2Test : public Step1WindowTest {
protected:
    void SetUp() override {
        Step1WindowTest::SetUp();
        Step2StandIn::loads = 0;
        Step2StandIn::activations = 0;
        // Registered before any test clicks "İleri"; the tests later ask Forms::Loaded for the
        // window under this same name.
        Forms::RegisterForm(QStringLiteral("frmPencere2"), [] { return new Step2StandIn; });
    }

    // Step 1 with a form type's code (any typed name gets one) and a sheet-map path.
    frmPencere* OpenWithCodeAndPath(bool code = true, bool path = true) {
        frmPencere* form = OpenFromMainWindow();
        if (!form) {
            return nullptr;
        }
        // The name goes in before the path, because a typed name loads its own layout, path
        // included, and would replace a path typed earlier.
        if (code) {
            Replace(form->Combo2->lineEdit(), QStringLiteral("DENEME"));
            // This check does not stop the helper: a wrong code is reported and the form is still
            // returned, so callers only have to test for null.
            EXPECT_EQ(form->Text2->text(), QStringLiteral("001"));
        }
        if (path) {
            TypePath(*form, ProgramFile(QStringLiteral("yok.fmt")));
        }
        return form;
    }

    // The fields of the text windows, then of the coding rows; empty text leaves a row
    // without a field.
    static void ChooseFields(frmPencere& form, const QStringList& windows, const QStringList& codings) {
        for (qsizetype i = 0; i < windows.size(); ++i) {
            if (!windows[i].isEmpty()) {
                Choose(form.Combo1[static_cast<std::size_t>(i)], windows[i]);
            }
        }
        // Both kinds of field share the Combo1 array: text windows use it from index 0, coding
        // rows from index 20. The third coding, for example, is chosen in Combo1[22].
        for (qsizetype m = 0; m < codings.size(); ++m) {
            if (!codings[m].isEmpty()) {
                Choose(form.Combo1[20 + static_cast<std::size_t>(m)], codings[m]);
            }
        }
    }

    // The row number is used as the index unchanged, so row 1 is FieldTable[1] and index 0 is not
    // part of the list.
    static Variant Handed(int row) { return Module1::State().FieldTable[static_cast<std::size_t>(row)][0]; }

    // Column 0 of rows 1 to 40 as texts; every cell must hold text.
    static QStringList HandedOver() {
        QStringList rows;
        for (int row = 1; row <= 40; ++row) {
            // EXPECT rather than ASSERT, since the ASSERT macros return without a value and cannot
            // be used in a function that returns a list.
            EXPECT_TRUE(Handed(row).isText()) << "row " << row;
            rows.append(Handed(row).toText());
        }
        return rows;
    }
};

// Positions count from 0 in the master list, so Names(10, 11) gives entries 10 to 20.
QStringList Names(int from, int count) {
    return Module1::MasterFieldList().mid(from, count);
}

// rows padded with empty text to 40.
QStringList Padded(QStringList rows) {
    // Comparing all 40 rows, not just the filled ones, makes a leftover in a later row fail the
    // test.
    while (rows.size() < 40) {
        rows.append(QString());
    }
    return rows;
}

} // namespace

TEST_F(GoToStep2Test, HandsOverEachFieldOnceWithTheTextWindowsCounted) {
    // Twelve codings: entries 10 to 20, then entry 20 again. After ten text windows they start in
    // row 11, so entry 20 first lands in row 21. Rows past 20 are not searched for repeats, so its
    // second copy is expected in row 22.
    const QStringList tenCodings = Names(10, 11) << Module1::MasterFieldList()[20];
    // windows and codings are given by position, with empty text for a row left without a field;
    // rows is the expected column 0 from row 1 on, without its empty tail.
    struct Case {
        const char* what;
        QStringList windows;
        QStringList codings;
        QStringList rows;
        // Counts window rows up to the first one without a field, repeated fields included. In the
        // first case TC, Ad, TC gives 3 although row 3 stays empty, and the codings therefore
        // start in row 4.
        int textWindows;
    } const cases[] = {
        {"a repeated field keeps its window's row empty; a coding of a window's field is skipped",
         {QStringLiteral("TC"), QStringLiteral("Ad"), QStringLiteral("TC"), QString(),
          QStringLiteral("Soyad")},
         {QStringLiteral("Numara"), QStringLiteral("TC"), QStringLiteral("Cins")},
         {QStringLiteral("TC"), QStringLiteral("Ad"), QString(), QStringLiteral("Numara"),
          QStringLiteral("Cins")},
         3},
        {"no field in text window 1: no window counts and the codings start in row 1",
         {QString(), QStringLiteral("Ad")},
         {QStringLiteral("Numara")},
         {QStringLiteral("Numara")},
         0},
        {"text window 5 without a field ends the windows",
         {QStringLiteral("TC"), QStringLiteral("Ad"), QStringLiteral("Soyad"), QStringLiteral("Okul"),
          QString(), QStringLiteral("Salon")},
         {},
         {QStringLiteral("TC"), QStringLiteral("Ad"), QStringLiteral("Soyad"), QStringLiteral("Okul")},
         4},
        {"coding row 2 without a field ends the codings",
         {QStringLiteral("TC")},
         {QStringLiteral("Numara"), QString(), QStringLiteral("Cins")},
         {QStringLiteral("TC"), QStringLiteral("Numara")},
         1},
        {"every window and coding row with a field of its own", Names(0, 20), Names(20, 18), Names(0, 38),
         20},
        {"a coding repeating an earlier coding is skipped and not counted",
         {QStringLiteral("TC")},
         {QStringLiteral("Numara"), QStringLiteral("Cins"), QStringLiteral("Numara"), QStringLiteral("Okul")},
         {QStringLiteral("TC"), QStringLiteral("Numara"), QStringLiteral("Cins"), QStringLiteral("Okul")},
         1},
        {"a coding repeating the coding in row 20 is skipped; the next one goes into row 21", Names(0, 10),
         Names(10, 10) << Names(19, 1) << Names(20, 1), Names(0, 21), 10},
        {"a coding placed beyond row 20 is not looked for: its field goes again", Names(0, 10), tenCodings,
         Names(0, 10) + tenCodings, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmPencere* form = OpenWithCodeAndPath();
        ASSERT_TRUE(form);
        ChooseFields(*form, c.windows, c.codings);
        Click(form->Command5);
        // The state carries over from case to case, so this also proves that old rows are cleared:
        // the case with 38 names is followed by one that expects only 4.
        EXPECT_EQ(HandedOver(), Padded(c.rows));
        EXPECT_EQ(Module1::State().TextWindowCount, c.textWindows);
        EXPECT_EQ(Module1::State().FormTypeCode, QStringLiteral("001"));
        // Closing Step 1 leaves Step 2 open; the next case starts a fresh Step 1.
        Click(form->Command4);
        Flush();
    }
}

TEST_F(GoToStep2Test, ShowsStep2AndLaterOnlyBringsItBack) {
    MakeDatabase({});
    frmPencere* form = OpenWithCodeAndPath();
    ASSERT_TRUE(form);
    ChooseFields(*form, {QStringLiteral("TC")}, {});
    form->Text3->setFocus();
    QTest::keyClick(form->Text3, Qt::Key_Return); // Enter is "İleri"
    auto* step2 = Forms::Loaded(QStringLiteral("frmPencere2"));
    ASSERT_TRUE(step2);
    // Activation arrives through the event loop, so the counts below are read only after this
    // wait.
    EXPECT_TRUE(QTest::qWaitForWindowActive(step2));
    EXPECT_EQ(Step2StandIn::loads, 1);
    EXPECT_EQ(Step2StandIn::activations, 1);
    EXPECT_TRUE(form->isVisible()) << "Step 1 stays open";
    EXPECT_FALSE(step2->parentWidget()) << "no owner window";

    // Back in Step 1, another layout handed over: the same Step 2 comes to the front.
    form->activateWindow();
    // Step 1 must really be the active window first; if Step 2 were still active, showing it again
    // would bring no second activation to count.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    // Another name loads another (empty) layout, path included.
    Replace(form->Combo2->lineEdit(), QStringLiteral("BAŞKA"));
    TypePath(*form, ProgramFile(QStringLiteral("yok.fmt")));
    ChooseFields(*form, {QStringLiteral("Numara")}, {});
    Click(form->Command5);
    EXPECT_TRUE(QTest::qWaitForWindowActive(step2));
    // The same object and a load count still at 1 show that the open window was reused, not closed
    // and built again.
    EXPECT_EQ(Forms::Loaded(QStringLiteral("frmPencere2")), step2);
    EXPECT_EQ(Step2StandIn::loads, 1);
    EXPECT_EQ(Step2StandIn::activations, 2);
    // The new field in row 1 shows that the layout is handed over again even when Step 2 is
    // already open.
    EXPECT_EQ(Handed(1), Variant(QStringLiteral("Numara")));
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(GoToStep2Test, WithoutACodeOrASheetMapPathOnlyTheListIsEmptied) {
    struct Case {
        const char* what;
        bool code;
        bool path;
    } const cases[] = {{"no form-type code", false, true}, {"no sheet-map path", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Module1::PrintJobState& state = Module1::State();
        // Rows 1 and 40 are the two ends of the list, so emptying only part of it would be
        // noticed.
        state.FieldTable[1][0] = Variant(QStringLiteral("Eski"));
        state.FieldTable[40][0] = Variant(QStringLiteral("Eski"));
        // 7 and 009 differ from what this layout would hand over (one text window, code 001), so
        // an unwanted write cannot pass as an unchanged value.
        state.TextWindowCount = 7;
        state.FormTypeCode = QStringLiteral("009");
        frmPencere* form = OpenWithCodeAndPath(c.code, c.path);
        ASSERT_TRUE(form);
        // The layout has fields to hand over, so an empty list afterwards comes from the missing
        // code or path and not from an empty layout.
        ChooseFields(*form, {QStringLiteral("TC")}, {QStringLiteral("Ad")});
        Click(form->Command5);
        EXPECT_EQ(HandedOver(), Padded({}));
        EXPECT_EQ(state.TextWindowCount, 7);
        EXPECT_EQ(state.FormTypeCode, QStringLiteral("009"));
        EXPECT_FALSE(Forms::Loaded(QStringLiteral("frmPencere2")));
        Click(form->Command4);
        Flush();
    }
}

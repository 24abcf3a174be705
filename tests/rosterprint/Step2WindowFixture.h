#pragma once

// The Step 2 window as "İleri" opens it: a hand-over in the print-job state, the shipped
// database brought up to the program's tables, and the Open dialog answered with a workbook.

#include "Step1WindowFixture.h"
#include "WindowInput.h"
#include "designer/SchemaSetup.h"
#include "rosterprint/frmPencere2.h"

#include <QComboBox>
#include <QStringList>
#include <optional>

class Step2WindowTest : public Step1WindowTest {
protected:
    static inline const QStringList SevenFields = {
        QStringLiteral("TC"),   QStringLiteral("Ad"),    QStringLiteral("Soyad"), QStringLiteral("Numara"),
        QStringLiteral("Okul"), QStringLiteral("Salon"), QStringLiteral("Sira")};

    void SetUp() override {
        Step1WindowTest::SetUp();
        RegisterRosterPrintForms();
        Dialogs::SetHandler([this](const Dialogs::Request& request) {
            m_dialogs.append(request);
            return m_rosterAnswer;
        });
        MakeDatabase({{QStringLiteral("001"), QStringLiteral("DENEME")}});
        auto db = m_folder.OpenDatabase();
        ASSERT_TRUE(db);
        RunSchemaSetup(db.get());
    }

    static QString Workbook(const QString& name) { return QStringLiteral(SORVINTA_TEST_DATA "/xls/") + name; }

    // What "İleri" leaves in the print-job state: these fields in rows 1 on, empty text below.
    static void HandOver(const QStringList& fields, const QString& code = QStringLiteral("001")) {
        Module1::PrintJobState& state = Module1::State();
        for (int row = 1; row <= 40; ++row) {
            state.FieldTable[static_cast<std::size_t>(row)][0] =
                Variant(row <= fields.size() ? fields[row - 1] : QString());
        }
        state.FormTypeCode = code;
    }

    // Shows Step 2 as "İleri" does, and waits for its activation.
    frmPencere2* ShowStep2() {
        auto* form = static_cast<frmPencere2*>(Forms::Show(QStringLiteral("frmPencere2")));
        EXPECT_TRUE(form && QTest::qWaitForWindowActive(form));
        return form;
    }

    // Hands these fields over and shows Step 2, the Open dialog answered with a fixture workbook.
    frmPencere2* OpenStep2(const QString& workbook = QStringLiteral("headings-only.xls"),
                           const QStringList& fields = SevenFields) {
        HandOver(fields);
        m_rosterAnswer = Workbook(workbook);
        return ShowStep2();
    }

    // "Çıkış", and the window gone.
    static void CloseStep2(frmPencere2* form) {
        Click(form->Command4);
        Flush();
    }

    // The operator goes to the main window and comes back to Step 2.
    void ComeBack(frmPencere2* form) {
        QWidget* ana = Forms::Show(QStringLiteral("Ana"));
        ASSERT_TRUE(ana && QTest::qWaitForWindowActive(ana));
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }

    // Stored mapping: HeadingMap1 onwards, in order.
    void StoreMapping(const QString& code, const QStringList& headingMap) {
        auto db = m_folder.OpenDatabase();
        ASSERT_TRUE(db);
        ColumnValues row{{QStringLiteral("Sec_Kod"), code}};
        for (qsizetype k = 0; k < headingMap.size(); ++k) {
            row.append({QStringLiteral("HeadingMap") + QString::number(k + 1), headingMap[k]});
        }
        ASSERT_TRUE(AddRow(*db, QStringLiteral("Sabit"), row));
    }

    // Stored photo and barcode choices; a value left out stays Null.
    void StoreChoices(const ColumnValues& values, const QString& code = QStringLiteral("001")) {
        auto db = m_folder.OpenDatabase();
        ASSERT_TRUE(db);
        ColumnValues row{{QStringLiteral("Sec_Kod"), code}};
        row.append(values);
        ASSERT_TRUE(AddRow(*db, QStringLiteral("Sabit3"), row));
    }

    static QStringList Items(const QComboBox* list) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i) {
            items.append(list->itemText(i));
        }
        return items;
    }

    // What each of the 31 mapping rows shows.
    static QStringList Chosen(const frmPencere2& form) {
        QStringList chosen;
        for (std::size_t k = 0; k < frmPencere2::MappingRowCount; ++k) {
            chosen.append(form.Combo1[k]->currentText());
        }
        return chosen;
    }

    static QStringList Headings(const frmPencere2& form) {
        QStringList headings;
        for (QLineEdit* box : form.Text1) {
            headings.append(box->text());
        }
        return headings;
    }

    // n texts, the given ones first and empty text after them.
    static QStringList Padded(QStringList texts, qsizetype n = frmPencere2::MappingRowCount) {
        while (texts.size() < n) {
            texts.append(QString());
        }
        return texts;
    }

    std::optional<QString> m_rosterAnswer;
    QList<Dialogs::Request> m_dialogs;
};

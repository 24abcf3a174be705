#pragma once

#include "platform/report/Report.h"
#include "shell/Module1.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <utility>

// FieldNumbers of the fields the cases code.
namespace Fields {
inline constexpr int TC = 1;
inline constexpr int Numara = 2;
inline constexpr int Ad = 3;
inline constexpr int Ders1k = 19;
inline constexpr int Ders2k = 20;
inline constexpr int Ders3k = 21;
inline constexpr int Kapama1 = 34;
inline constexpr int Kapama2 = 35;
inline constexpr int Kapama3 = 36;
inline constexpr int Barkod = 40;
} // namespace Fields

// The answer-sheet report as the preview creates it, with a sheet map and a layout built up in
// the print-job state case by case. The current folder is a fresh folder holding the closure
// bitmap, as the program's folder would.
class SheetFormatTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static Module1::PrintJobState& State() { return Module1::State(); }

    // The print-job state of a print job with no coding yet: an upright sheet, offsets 0.
    void NewLayout();

    // Adds a region to the sheet map as the reader leaves it; its region number.
    int AddRegion(const QString& kind, int rowFrom, int colFrom, const QString& characters, int length,
                  const QString& flags = QStringLiteral("00"));
    // The next coding row after the text windows and the codings so far.
    void AddCoding(int field, int region, const QString& showsText = QStringLiteral("1"));

    // A print-table row of blanks with the given values, by FieldNumber.
    QStringList Row(std::initializer_list<std::pair<int, QString>> values) const;
    // Binds the rows (replacing earlier ones) and formats the first.
    void Bind(const QList<QStringList>& rows);
    void Format(int record = 0);
    // Binds one row and formats it.
    void FormatSheet(const QStringList& row);

    ReportObject& Object(const QString& name) const;
    // The 0-based member of the mark pool (Text166...) and of the box pool (Text50...).
    ReportObject& Mark(int index) const;
    ReportObject& Box(int index) const;
    // The pool indexes of the marks that print.
    QList<int> ShownMarks() const;

    std::unique_ptr<Report> m_report;
    ReportSection* m_detail = nullptr;
    QTemporaryDir m_folder;
    int m_codings = 0;

private:
    QString m_previousFolder;
};

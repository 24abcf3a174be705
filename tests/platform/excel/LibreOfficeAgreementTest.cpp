// Every workbook fixture that the reader opens, read once through the reader and once through
// LibreOffice (its CSV export of the first sheet), must agree cell by cell. LibreOffice is an
// independent reader of the same files: where the two differ, one of them is wrong.
#include "platform/excel/Workbook.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Table = std::vector<std::vector<QString>>;

// The rows of a CSV text as LibreOffice writes it: fields separated by commas, quoted when
// they hold a comma, a quote or a line break, a quote inside doubled.
Table ParseCsv(const QString& csv) {
    Table rows;
    std::vector<QString> row;
    QString field;
    bool quoted = false;
    bool any = false;
    for (qsizetype i = 0; i < csv.size(); ++i) {
        const QChar c = csv[i];
        if (quoted) {
            if (c == u'"' && i + 1 < csv.size() && csv[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
            any = true;
        } else if (c == u',') {
            row.push_back(field);
            field.clear();
            any = true;
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && i + 1 < csv.size() && csv[i + 1] == u'\n') {
                ++i;
            }
            row.push_back(field);
            rows.push_back(std::move(row));
            row.clear();
            field.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    if (any || !field.isEmpty()) {
        row.push_back(field);
        rows.push_back(std::move(row));
    }
    return rows;
}

// LibreOffice writes dates in the American way ("03/14/2008", "11/02/2008 09:30:00"); the
// reader hands them over as ISO text.
QString IsoDate(const QString& text) {
    static const QRegularExpression us(
        QStringLiteral("^(\\d\\d)/(\\d\\d)/(\\d{4})( \\d\\d:\\d\\d:\\d\\d)?$"));
    const QRegularExpressionMatch m = us.match(text);
    if (!m.hasMatch()) {
        return text;
    }
    return m.captured(3) + u'-' + m.captured(1) + u'-' + m.captured(2) + m.captured(4);
}

// Why the reader's cell and LibreOffice's text of it differ, or empty when they agree.
QString Disagreement(int type, const Variant& value, const QString& theirs) {
    if (value.isEmpty()) {
        // An error value (a formula's #DIV/0!, #N/A...) is no value: the reader gives an empty cell.
        if (theirs.isEmpty() || theirs.startsWith(u'#') || theirs.startsWith(u"Err:")) {
            return {};
        }
        return QStringLiteral("empty, LibreOffice has \"%1\"").arg(theirs.left(80));
    }
    if (type == Excel::dbDouble) {
        double number = theirs == u"TRUE" ? 1 : theirs == u"FALSE" ? 0 : 0;
        bool ok = theirs == u"TRUE" || theirs == u"FALSE";
        if (!ok) {
            number = theirs.toDouble(&ok);
        }
        const double ours = value.toDouble();
        if (ok && std::fabs(number - ours) <= 1e-9 * std::max(1.0, std::fabs(ours))) {
            return {};
        }
        return QStringLiteral("number %1, LibreOffice has \"%2\"").arg(value.toText(), theirs.left(80));
    }
    const QString ours = value.toText();
    if (ours == theirs || (type == Excel::dbDate && ours == IsoDate(theirs))) {
        return {};
    }
    return QStringLiteral("text of %1 characters \"%2\", LibreOffice has %3 characters \"%4\"")
        .arg(ours.size())
        .arg(ours.left(40))
        .arg(theirs.size())
        .arg(theirs.left(40));
}

// Names the reader makes up for empty headings.
bool MadeUpName(const QString& name, int column) {
    static const QRegularExpression made(QStringLiteral("^F(\\d+)(_\\d+)?$"));
    const QRegularExpressionMatch m = made.match(name);
    return m.hasMatch() && m.captured(1).toInt() == column + 1;
}

TEST(LibreOfficeAgreement, EveryWorkbookFixtureReadsAsLibreOfficeReadsIt) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        GTEST_SKIP() << "soffice (LibreOffice, from scripts/install-deps) is not installed: the workbooks "
                        "are not compared with LibreOffice's reading of them";
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir work(dir.path());
    ASSERT_TRUE(work.mkpath(QStringLiteral("in")) && work.mkpath(QStringLiteral("out")));

    // Every workbook the reader opens, under a name of its own (two fixtures share a name).
    struct Workbook {
        QString fixture;
        QString copy;
    };
    std::vector<Workbook> workbooks;
    for (const QString& folder : {QStringLiteral("xls"), QStringLiteral("e2e")}) {
        const QDir source(QStringLiteral(SORVINTA_TEST_DATA "/") + folder);
        for (const QString& name : source.entryList({QStringLiteral("*.xls")}, QDir::Files, QDir::Name)) {
            const QString path = source.filePath(name);
            // A fuzzer-made workbook whose table of cell formats lost a record: there is no one
            // right reading of it, and LibreOffice reads its first heading as the number 0.
            if (name == u"freexl-open-segv-3.xls" || !Excel::OpenDatabase(path, true)) {
                continue;
            }
            const QString copy = work.filePath(QStringLiteral("in/w%1.xls").arg(workbooks.size()));
            ASSERT_TRUE(QFile::copy(path, copy));
            workbooks.push_back({folder + u'/' + name, copy});
        }
    }
    ASSERT_GE(workbooks.size(), 20u);

    // One LibreOffice run for all of them, with a profile of its own so that parallel tests and
    // a running LibreOffice do not meet. The filter options: comma, double quote, UTF-8, from
    // line 1, standard cell formats, values rather than their shown form, the first sheet.
    QStringList arguments{
        QStringLiteral("-env:UserInstallation=") +
            QUrl::fromLocalFile(work.filePath(QStringLiteral("profile"))).toString(),
        QStringLiteral("--headless"),
        QStringLiteral("--norestore"),
        QStringLiteral("--convert-to"),
        QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,1"),
        QStringLiteral("--outdir"),
        work.filePath(QStringLiteral("out")),
    };
    for (const Workbook& w : workbooks) {
        arguments << w.copy;
    }
    QProcess office;
    office.setProcessChannelMode(QProcess::MergedChannels);
    office.start(soffice, arguments);
    ASSERT_TRUE(office.waitForFinished(180000)) << "LibreOffice did not finish";
    const QString officeSaid = QString::fromLocal8Bit(office.readAll());

    const QDir out(work.filePath(QStringLiteral("out")));
    for (std::size_t i = 0; i < workbooks.size(); ++i) {
        const Workbook& w = workbooks[i];
        SCOPED_TRACE(w.fixture.toStdString());
        // LibreOffice names the file after the workbook and the sheet.
        const QStringList csvs = out.entryList({QStringLiteral("w%1-*.csv").arg(i)}, QDir::Files);
        ASSERT_EQ(csvs.size(), 1) << officeSaid.toStdString();
        QFile csvFile(out.filePath(csvs.front()));
        ASSERT_TRUE(csvFile.open(QIODevice::ReadOnly));
        const Table theirs = ParseCsv(QString::fromUtf8(csvFile.readAll()));

        auto db = Excel::OpenDatabase(w.copy, true);
        ASSERT_TRUE(db);
        auto rs = db->OpenRecordset(db->TableDefs()[0]->Name());
        ASSERT_TRUE(rs);
        const int columns = rs->Fields().Count();
        auto their = [&](std::size_t row, int column) {
            return row < theirs.size() && static_cast<std::size_t>(column) < theirs[row].size()
                       ? theirs[row][static_cast<std::size_t>(column)]
                       : QString();
        };
        for (std::size_t row = 0; row < theirs.size(); ++row) {
            for (std::size_t column = static_cast<std::size_t>(columns); column < theirs[row].size();
                 ++column) {
                EXPECT_TRUE(theirs[row][column].isEmpty())
                    << "row " << row << " column " << column << " beyond the reader's columns";
            }
        }
        int differences = 0;
        for (int k = 0; k < columns; ++k) {
            const QString& name = rs->Fields()[k]->Name();
            const QString heading = IsoDate(their(0, k));
            if (heading.isEmpty() ? !MadeUpName(name, k) : name != heading) {
                ADD_FAILURE() << "heading " << k << ": \"" << name.toStdString() << "\", LibreOffice has \""
                              << heading.toStdString() << "\"";
            }
        }
        std::size_t row = 1;
        for (rs->MoveFirst(); !rs->Eof() && differences < 20; rs->MoveNext(), ++row) {
            for (int k = 0; k < columns; ++k) {
                const Excel::Field* field = rs->Fields()[k];
                const QString why = Disagreement(field->Type(), field->Value(), their(row, k));
                if (!why.isEmpty()) {
                    ++differences;
                    ADD_FAILURE() << "row " << row << " column " << k << ": " << why.toStdString();
                }
            }
        }
        for (; row < theirs.size(); ++row) {
            for (const QString& cell : theirs[row]) {
                EXPECT_TRUE(cell.isEmpty()) << "row " << row << " beyond the reader's records";
            }
        }
    }
}

} // namespace

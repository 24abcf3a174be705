#pragma once

#include "platform/excel/ChildOutput.h"
#include "platform/excel/WorkbookDump.h"
#include "platform/excel/WorkbookSeam.h"
#include "platform/excel/WorkbookStream.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// The stream of a fixture workbook as the real reading child writes it; empty when the child
// fails.
inline QByteArray RealStream(const char* fixture) {
    const QByteArray path =
        QFile::encodeName(QStringLiteral(SORVINTA_TEST_DATA "/xls/") + QString::fromUtf8(fixture));
    auto output = excel::ChildOutput::Run(excel::DumpWorkbook, path.constData(), excel::kReadTimeLimit,
                                          excel::stream::kMaxStreamBytes);
    return output ? QByteArray(output->data(), static_cast<qsizetype>(output->size())) : QByteArray();
}

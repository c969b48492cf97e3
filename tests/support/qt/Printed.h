#pragma once
// What was printed: the pages of a PDF file, read with the poppler tools, and what the print dialog offered.

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include "core/exchange/ReportBuffer.h"
#include "platform/Cp1252.h"

#include <algorithm>
#include <string>

// pdftotext's text of each page of a PDF file, laid out at the report font's pitch (6 points at 10 points,
// less on a page drawn smaller to fit).
inline QStringList PdfPages(const QString& pdf, double pitch = 6) {
    QProcess p;
    p.start("pdftotext", {"-fixed", QString::number(pitch), pdf, "-"});
    p.waitForFinished(20000);
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

inline int PdfPageCount(const QString& pdf) {
    QProcess p;
    p.start("pdfinfo", {pdf});
    p.waitForFinished(20000);
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
    return -1;
}

// The choices the standard print dialog was opened with.
struct PrintDialogSeen {
    int MinPage = 0, MaxPage = 0, FromPage = 0, ToPage = 0, Copies = 0;
    bool PrintToFile = false, PageRange = false, Collate = false;
};

// Looks at the print dialog that the next event opens, then cancels it.
inline void SeeNextPrintDialog(PrintDialogSeen& seen) {
    QTimer::singleShot(0, [&seen] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no print dialog";
            return;
        }
        seen.MinPage = dialog->minPage();
        seen.MaxPage = dialog->maxPage();
        seen.FromPage = dialog->fromPage();
        seen.ToPage = dialog->toPage();
        seen.Copies = dialog->printer()->copyCount();
        seen.PrintToFile = dialog->testOption(QAbstractPrintDialog::PrintToFile);
        seen.PageRange = dialog->testOption(QAbstractPrintDialog::PrintPageRange);
        seen.Collate = dialog->printer()->collateCopies();
        dialog->reject();
    });
}

// A page's lines as one text: trailing blanks dropped, blank lines dropped, the common indent removed, so that
// a printed page and the page it was printed from compare equal.
inline std::string Normalized(QStringList lines) {
    QStringList kept;
    for (QString& line : lines) {
        while (line.endsWith(' '))
            line.chop(1);
        if (!line.isEmpty()) kept << line;
    }
    qsizetype indent = 1000;
    for (const QString& line : kept) {
        qsizetype i = 0;
        while (i < line.size() && line[i] == ' ')
            ++i;
        indent = std::min(indent, i);
    }
    for (QString& line : kept)
        line = line.mid(indent);
    return ToCp1252(kept.join('\n'));
}

inline std::string PageText(const PrintPage& page) {
    QStringList lines;
    for (const std::string& line : page.Lines)
        lines << FromCp1252(line);
    return Normalized(lines);
}

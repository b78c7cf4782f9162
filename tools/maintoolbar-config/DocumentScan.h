// SPDX-License-Identifier: BSD-3-Clause
// A second, independent pass over Config.xml for what the reader passes over without
// a word: names it does not know or does not look for where they stand, values it
// compares exactly, addresses the command dispatch opens otherwise than written, and
// reading errors told at the place of the fault.
#pragma once

#include "Diagnostic.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The file's lines, to find an attribute within its start tag.
class SourceText
{
public:
    explicit SourceText(const QString& strPath);

    // Where attribute strName of the start tag at element begins; element itself when
    // the attribute cannot be found on the tag's lines.
    SourcePos attributePos(const SourcePos& element, const QString& strName) const;

private:
    QStringList m_listLines;
};

struct ScanInput
{
    QString strPath;
    QString strCustomizeName;
    // The UI plug-ins of the root (its plugins/ folders); checks that need them are
    // left out when bRoot is false.
    bool bRoot = false;
    QStringList listUiPlugins;
    // The first tool-bar reading's ids of drop-down buttons' menus.
    QStringList listDropDownMenus;
};

struct ScanResult
{
    QList<Diagnostic> listFindings;
    // Every name of a <customize>, in file order.
    QStringList listSectionNames;
    // The reading error told at the place of its fault, when the pass can tell it
    // better than the XML reader's own words.
    std::optional<Diagnostic> readingError;
};

ScanResult scanDocument(const ScanInput& input, const SourceText& text);

// The distance of two names in single-character edits, a swap of neighbours counting
// as one.
int editDistance(const QString& a, const QString& b);
// The names of listKnown closest to strName, when it is near enough to be a slip.
QStringList closestNames(const QString& strName, const QStringList& listKnown);
// "; did you mean ...?" with the closest names, or nothing when none is close.
QString didYouMean(const QString& strName, const QStringList& listKnown);

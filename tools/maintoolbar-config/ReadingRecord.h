// SPDX-License-Identifier: BSD-3-Clause
// What the configuration reader reported while it read Config.xml: where each thing
// it took stands in the file, and what it skipped. The model itself comes from the
// same reading; this record only keeps the places that findings name.
#pragma once

#include "Diagnostic.h"
#include "DocumentScan.h"
#include "LayoutScan.h"
#include "SourcePos.h"

#include <ConfigReadObserver.h>

#include <QList>
#include <QString>
#include <QVector>

#include <vector>

struct WalkedItem
{
    SourcePos pos;
    QString strResId;
    QString strCommandId;
    QString strType;
    QString strInfixPos;
    QString strModule;
    QString strIcon;
    // The drop-down menu a tool item opens.
    QString strMenu;
};

struct WalkedKey
{
    SourcePos pos;
    QString strId;
};

struct WalkResult
{
    // Tool items and menu entries as the model's lists end up, in their order.
    QVector<WalkedItem> listTools;
    QVector<WalkedItem> listEntries;
    // Every command-map item read, replaced ones included.
    QVector<WalkedKey> listMapKeys;
    // Findings made on the way: "rem" without a match, tool bars and menus that
    // contribute nothing, a section that starts at an unexpected token.
    QList<Diagnostic> listFindings;

    bool bSawCustomize = false;
    SourcePos firstCustomize;
    bool bSectionFound = false;
    SourcePos section;
    // Element name of the token that starts the section; empty when it is no element.
    QString strSectionElement;

    // Where reading ended: after the last token taken, or at the error.
    SourcePos end;
    bool bError = false;
    QString strError;
};

// Attached to the reader, gathers its reports into a WalkResult, and runs the checks
// of the whole document on its tokens.
class ReadingRecorder : public ConfigReadObserver
{
public:
    // The customisation name is the input's; text finds the places of attributes.
    ReadingRecorder(const ScanInput& input, const SourceText& text);

    // The tool items as the model's list ends up; a reading that never got under way
    // (the file could not be opened after all) counts as a reading error.
    WalkResult result() const;

    void toolItemRead(const ConfigSourcePos& pos, const ToolInfo& info) override;
    void toolItemRemoved(const ConfigSourcePos& pos, const QString& strResId, int nItem) override;
    void menuEntryRead(const ConfigSourcePos& pos, const PopupMenuInfo& entry) override;
    void commandMapItemRead(const ConfigSourcePos& pos, const QString& strId) override;
    void toolBarSkipped(const ConfigSourcePos& pos, const QString& strName) override;
    void menuSkipped(const ConfigSourcePos& pos, const QString& strName) override;
    void customizeReached(const ConfigSourcePos& pos) override;
    void sectionFound(const ConfigSourcePos& pos, const QString& strElement) override;
    void readingEnded(const ConfigSourcePos& end, const QString& strError) override;
    void tokenSeen(const ConfigSourcePos& pos, const QXmlStreamReader& reader) override;
    void elementTextRead(const QXmlStreamReader& reader, const QString& strText) override;
    void documentEnded(const ConfigSourcePos& end, const QString& strError) override;

    // What the reader never takes (LayoutScan.h).
    const QList<Diagnostic>& layoutFindings() const { return m_layout.findings(); }
    // What the checks of the whole document found (DocumentScan.h), for the walk that
    // result() returned.
    ScanResult documentFindings(const WalkResult& walk) const { return m_document.result(walk); }

private:
    QString m_strName;
    WalkResult m_result;
    // Every tool item in the order read, and which of them a "rem" took out.
    std::vector<bool> m_listRemoved;
    bool m_bEnded = false;
    LayoutScan m_layout;
    DocumentScan m_document;
};

// SPDX-License-Identifier: BSD-3-Clause
// What the configuration reader takes and skips, where in the file, for tools that
// explain a Config.xml to the people who write it. The reader calls it only when one
// is attached; the plug-in attaches none.
#pragma once

#include <QString>
#include <QtGlobal>

class QXmlStreamReader;
struct ToolInfo;
struct PopupMenuInfo;

// A place in Config.xml: line and column as an author counts them (both from 1), and
// the reader's character offset.
struct ConfigSourcePos
{
    qint64 nLine = 0;
    qint64 nColumn = 0;
    qint64 nOffset = 0;
};

class ConfigReadObserver
{
public:
    virtual ~ConfigReadObserver() = default;

    // A tool item appended to the list; items are counted from 0 in the order read.
    virtual void toolItemRead(const ConfigSourcePos& pos, const ToolInfo& info) = 0;
    // A "rem" item: the number of the item it takes out, or -1 when none matches.
    virtual void toolItemRemoved(const ConfigSourcePos& pos, const QString& strResId,
                                 int nItem) = 0;
    virtual void menuEntryRead(const ConfigSourcePos& pos, const PopupMenuInfo& entry) = 0;
    virtual void commandMapItemRead(const ConfigSourcePos& pos, const QString& strId) = 0;
    // A tool bar of another name: skipped with its items.
    virtual void toolBarSkipped(const ConfigSourcePos& pos, const QString& strName) = 0;
    // A menu of the section that contributes nothing: no "xframe" menu came before it.
    virtual void menuSkipped(const ConfigSourcePos& pos, const QString& strName) = 0;
    // The first customize start tag: no common element is read after it.
    virtual void customizeReached(const ConfigSourcePos& pos) = 0;
    // The token the section starts at; strElement is its element name, empty when
    // the token is no start element.
    virtual void sectionFound(const ConfigSourcePos& pos, const QString& strElement) = 0;
    // Where reading ended (the last character taken, or the error), and the XML
    // error's text, empty when the reading went to its end.
    virtual void readingEnded(const ConfigSourcePos& end, const QString& strError) = 0;

    // Every token of the document, in order, past the end of reading too, so that a
    // tool can check the whole file in the reader's own pass; the reader is on the
    // token. Tokens inside an element whose text is read are not among them:
    // elementTextRead stands for them. An observer that does not look at tokens leaves
    // these three as they are.
    virtual void tokenSeen(const ConfigSourcePos&, const QXmlStreamReader&) {}
    // The text of the element whose start tag was the last token seen, read whole: the
    // reader is on its end tag, or has stopped at an error inside it.
    virtual void elementTextRead(const QXmlStreamReader&, const QString&) {}
    // The end of the document, after readingEnded: strError is an XML error past the
    // end of reading, empty when there is none.
    virtual void documentEnded(const ConfigSourcePos&, const QString&) {}
};

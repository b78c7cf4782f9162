// Walks Config.xml token by token the way MainToolbarConfigParse reads it, keeping
// where each thing it takes stands in the file. The model itself always comes from
// MainToolbarConfigParse; this walk only finds the places that findings name.
#pragma once

#include "Diagnostic.h"
#include "SourcePos.h"

#include <QList>
#include <QString>
#include <QVector>

class QIODevice;

struct WalkedItem
{
    SourcePos pos;
    QString strResId;
    QString strCommandId;
    QString strType;
    QString strInfixPos;
    QString strModule;
    QString strIcon;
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

WalkResult walkConfig(QIODevice* pDevice, const QString& strCustomizeName);

/*
 * Walks the XML in a single forward pass and gathers items, map keys, positions and warnings in
 * one WalkResult. The walker's methods share one token cursor: each starts on the token its caller
 * has just recognised and leaves the cursor on the last token it took, so the order of calls
 * decides what is seen. The common part is read up to the first customize element; from there the
 * wanted section is searched for, and its tool bar then adds to or removes from the tool list that
 * the common part began. Whatever follows the section is not read.
 */
#include "ReaderWalk.h"

#include "TokenCursor.h"

namespace {

const QLatin1String kXFrame("xframe");

Diagnostic warning(const SourcePos& pos, const QString& strText)
{
    return Diagnostic{pos, Diagnostic::Warning, strText};
}

// Shared by the common part and the section, so both word the finding alike; a missing and an
// empty name read the same.
QString skippedToolBar(const QString& strName)
{
    return (strName.isEmpty() ? QStringLiteral("tool bar without name")
                              : QStringLiteral("tool bar named %1").arg(quoted(strName))) +
           QStringLiteral(" is skipped: only \"xframe\" is read");
}

// The loops below follow MainToolbarConfigParse's reading loops one for one: the
// same tokens taken in the same order, so that both stop at the same place.
class Walker
{
public:
    Walker(QIODevice* pDevice, const QString& strName)
        : m_cursor(pDevice)
        , m_strName(strName)
    {
    }

    // Good for one call per walker, as the cursor only moves forward and the results pile up in
    // m_result.
    WalkResult run()
    {
        while (!m_cursor.reader().atEnd()) {
            m_cursor.next();
            if (m_cursor.isStart(QLatin1String("function"))) {
                walkFunction();
            } else if (m_cursor.isStart(QLatin1String("toolbar"))) {
                const QString strName = m_cursor.attribute(QLatin1String("name"));
                if (strName == kXFrame) {
                    walkCommonToolBar();
                } else {
                    // The skipped tool bar is not jumped over: its content passes through this
                    // loop token by token. Its items match no case here and so drop out.
                    m_result.listFindings.append(
                        warning(m_cursor.tokenStart(), skippedToolBar(strName)));
                }
            } else if (m_cursor.isStart(QLatin1String("commandmap"))) {
                walkCommandMap();
            } else if (m_cursor.isStart(QLatin1String("customize"))) {
                // Noted before the search moves the cursor on, so the place is that of the first
                // customize tag even when the section lies further down or is not found.
                m_result.bSawCustomize = true;
                m_result.firstCustomize = m_cursor.tokenStart();
                if (findSection()) {
                    walkSection();
                }
                // Leaves the loop whether or not a section was found, so a function, toolbar or
                // commandmap after that point has no effect on the common part.
                break;
            }
        }
        // Taken after every way out of the loop, so it marks the end of the section, the end of
        // the file or the place of the error.
        m_result.end = m_cursor.here();
        if (m_cursor.reader().hasError()) {
            m_result.bError = true;
            m_result.strError = m_cursor.reader().errorString();
        }
        return m_result;
    }

private:
    QXmlStreamReader& reader() { return m_cursor.reader(); }

    // The attributes are taken before the text moves the reader past them.
    WalkedItem itemWithText()
    {
        // The values stand in the order of WalkedItem's fields. The empty string holds the place
        // of strCommandId until the element's text is read; a field added in the middle must be
        // matched here.
        WalkedItem walked{m_cursor.tokenStart(),
                          m_cursor.attribute(QLatin1String("id")),
                          QString(),
                          m_cursor.attribute(QLatin1String("type")),
                          m_cursor.attribute(QLatin1String("infixpos")),
                          m_cursor.attribute(QLatin1String("module")),
                          m_cursor.attribute(QLatin1String("icon"))};
        // Moves the reader to the item's end tag. A child element inside the item raises a reader
        // error, which ends the loops through atEnd() and is reported by run().
        walked.strCommandId = reader().readElementText();
        return walked;
    }

    // Keeps none of the settings. Their text is read only to move the reader on, and to fail where
    // a setting holds a child element.
    void walkFunction()
    {
        static const QLatin1String kSettings[] = {
            QLatin1String("toolbarblanksize"), QLatin1String("logolink"), QLatin1String("logourl"),
            QLatin1String("maininterface")};
        while (!reader().atEnd()) {
            m_cursor.next();
            for (const QLatin1String& setting : kSettings) {
                if (m_cursor.isStart(setting)) {
                    reader().readElementText();
                }
            }
            if (m_cursor.isEnd(QLatin1String("function"))) {
                break;
            }
        }
    }

    void walkCommonToolBar()
    {
        while (!m_cursor.isEnd(QLatin1String("toolbar")) && !reader().atEnd()) {
            m_cursor.next();
            if (m_cursor.isStart(QLatin1String("item"))) {
                m_result.listTools.append(itemWithText());
            }
        }
    }

    // Takes the id alone and leaves the item's text to go by as ordinary tokens, so a key is
    // recorded even when its item has no text.
    void walkCommandMap()
    {
        for (;;) {
            if (reader().atEnd()) {
                return;
            }
            m_cursor.next();
            if (m_cursor.isStart(QLatin1String("item"))) {
                m_result.listMapKeys.append(
                    WalkedKey{m_cursor.tokenStart(), m_cursor.attribute(QLatin1String("id"))});
            } else if (m_cursor.isEnd(QLatin1String("commandmap"))) {
                return;
            }
        }
    }

    // Tests the current token before moving on, because the cursor still stands on the first
    // customize tag, which may be the wanted one. The name attribute of any element counts: for
    // the name "abc", a menu named "abc" inside an earlier section is taken as the start. Returns
    // false at the end of the file or on an error.
    bool findSection()
    {
        for (;;) {
            if (reader().atEnd()) {
                return false;
            }
            if (m_cursor.attribute(QLatin1String("name")) == m_strName) {
                noteSectionStart();
                return true;
            }
            m_cursor.next();
        }
    }

    // Records where the section starts, and warns when that is not a customize element. On a token
    // that is no start tag the element name stays empty, which selects the first of the two
    // messages.
    void noteSectionStart()
    {
        m_result.bSectionFound = true;
        m_result.section = m_cursor.tokenStart();
        if (reader().isStartElement()) {
            m_result.strSectionElement = reader().name().toString();
        }
        if (m_result.strSectionElement == QLatin1String("customize")) {
            return;
        }
        const QString strText =
            m_result.strSectionElement.isEmpty()
                ? QStringLiteral("the customisation name is empty: the section is read from "
                                 "here, right after the first <customize> start tag, to the "
                                 "next </customize>")
                : QStringLiteral("<%1> carries name=%2, the customisation name: the section is "
                                 "read from here to the next </customize>")
                      .arg(m_result.strSectionElement, quoted(m_strName));
        m_result.listFindings.append(warning(m_result.section, strText));
    }

    // Reads on from the token after the one that matched, up to the next customize end tag,
    // whichever element the section began with.
    void walkSection()
    {
        bool bXFrameMenu = false;
        while (!reader().atEnd()) {
            m_cursor.next();
            if (m_cursor.isStart(QLatin1String("function"))) {
                walkFunction();
            } else if (m_cursor.isStart(QLatin1String("commandmap"))) {
                walkCommandMap();
            } else if (m_cursor.isStart(QLatin1String("menu"))) {
                const QString strName = m_cursor.attribute(QLatin1String("name"));
                if (strName == kXFrame) {
                    // Stays set for the rest of the section. With menus "a", "xframe" and "b" in
                    // that order, "a" draws the warning, while "xframe" and "b" both contribute
                    // entries.
                    bXFrameMenu = true;
                } else if (!bXFrameMenu) {
                    m_result.listFindings.append(
                        warning(m_cursor.tokenStart(),
                                QStringLiteral("menu named %1 contributes nothing: no menu named "
                                               "\"xframe\" comes before it in the section")
                                    .arg(quoted(strName))));
                }
                // Called for a menu that contributes nothing too, so that its tokens are used up
                // here and not seen by the section's loop.
                walkMenu(bXFrameMenu);
            } else if (m_cursor.isStart(QLatin1String("toolbar"))) {
                walkSectionToolBar();
            } else if (m_cursor.isEnd(QLatin1String("customize"))) {
                break;
            }
        }
    }

    void walkMenu(bool bXFrameMenu)
    {
        while (!m_cursor.isEnd(QLatin1String("menu"))) {
            if (reader().atEnd()) {
                break;
            }
            m_cursor.next();
            // Entries come only from a popupmenu whose parent is "ussdmenu", and only from items
            // with the action "add". Other popups go by token by token in the outer loop.
            if (m_cursor.isStart(QLatin1String("popupmenu")) &&
                m_cursor.attribute(QLatin1String("parent")) == QLatin1String("ussdmenu") &&
                bXFrameMenu) {
                while (!m_cursor.isEnd(QLatin1String("popupmenu")) && !reader().atEnd()) {
                    m_cursor.next();
                    if (m_cursor.isStart(QLatin1String("item")) &&
                        m_cursor.attribute(QLatin1String("action")) == QLatin1String("add")) {
                        m_result.listEntries.append(itemWithText());
                    }
                }
            }
        }
    }

    // Changes the list that the common tool bar filled: "add" appends at the end and "rem" takes
    // one item out, in file order. An item with any other action, or none, changes nothing.
    void walkSectionToolBar()
    {
        const QString strName = m_cursor.attribute(QLatin1String("name"));
        if (strName != kXFrame) {
            m_result.listFindings.append(warning(m_cursor.tokenStart(), skippedToolBar(strName)));
            // The cursor stays on the start tag; the section's loop then runs over the items, for
            // which it has no case.
            return;
        }
        while (!m_cursor.isEnd(QLatin1String("toolbar")) && !reader().atEnd()) {
            m_cursor.next();
            if (!m_cursor.isStart(QLatin1String("item"))) {
                continue;
            }
            // Read before itemWithText(), which moves the reader past the item's attributes.
            const QString strAction = m_cursor.attribute(QLatin1String("action"));
            if (strAction == QLatin1String("add")) {
                m_result.listTools.append(itemWithText());
            } else if (strAction == QLatin1String("rem")) {
                remove(itemWithText());
            }
        }
    }

    // Removes the first item with the same id and leaves later ones: "rem" of a on the list a, b,
    // a leaves b, a. Only the id is compared; the command and the other fields play no part.
    void remove(const WalkedItem& rem)
    {
        for (auto it = m_result.listTools.begin(); it != m_result.listTools.end(); ++it) {
            if (it->strResId == rem.strResId) {
                m_result.listTools.erase(it);
                // Returns at once because erase() makes the iterator invalid, so the loop must not
                // go on with it.
                return;
            }
        }
        m_result.listFindings.append(warning(
            rem.pos, QStringLiteral("\"rem\" of id %1 matches no tool item: nothing is removed")
                         .arg(quoted(rem.strResId))));
    }

    TokenCursor m_cursor;
    // Compared with the name attributes exactly, case included.
    QString m_strName;
    WalkResult m_result;
};

} // namespace

WalkResult walkConfig(QIODevice* pDevice, const QString& strCustomizeName)
{
    return Walker(pDevice, strCustomizeName).run();
}

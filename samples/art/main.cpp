// SPDX-License-Identifier: BSD-3-Clause
// mtb_sample_art ROOT [ICONDIR]: draws the artwork of the sample plug-in library root
// into ROOT, and the dashboard's desktop icon in its theme sizes into ICONDIR. The
// output depends on nothing but this program, so a run reproduces the committed images.
#include "Glyphs.h"
#include "Logo.h"
#include "Tile.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include <cstdio>

namespace {

// Shown at 42 pixels in the tool bar, at twice that on dense screens.
constexpr int kIconSize = 84;
// Used by the menu_ entries alone; they go through the same renderTile() as the larger icons.
constexpr int kMenuIconSize = 48;
// The arrow is drawn with renderGlyph(), so unlike the icons it has no tile behind it.
constexpr int kArrowSize = 32;
// The sizes of the dashboard's icon in the hicolor theme.
constexpr int kDesktopIconSizes[] = {16, 32, 48, 64, 128, 256};

// One row of the table: main() hands size, colour and glyph to renderTile() and saves the result
// under the path, relative to ROOT.
struct Icon
{
    // Points at a string literal, so the row owns nothing. It is read as Latin-1 and used as it
    // stands: an extension appears only if it is written here.
    const char* pszPath;
    int nSize;
    QColor colour;
    art::Glyph glyph;
};

// The order of the rows is the order of writing. The first failure ends the run, so the files of
// earlier rows stay on disk.
QList<Icon> icons()
{
    // The desktop icon in main() repeats this value instead of sharing it, so a change here does
    // not reach that icon.
    const QColor blue(0x2f, 0x6f, 0xde);
    const QColor green(0x1f, 0x9d, 0x55);
    const QColor purple(0x8e, 0x4a, 0xd8);
    return {
        // UI plug-ins: plugins/<Name>/<Name>_001, no extension.
        {"plugins/Home/Home_001", kIconSize, blue, art::drawHouse},
        {"plugins/Statistics/Statistics_001", kIconSize, QColor(0x5b, 0x5b, 0xd6), art::drawChart},
        {"plugins/SMS/SMS_001", kIconSize, QColor(0x1f, 0x9d, 0x7a), art::drawBubble},
        {"plugins/Contacts/Contacts_001", kIconSize, QColor(0xe0, 0x7b, 0x24), art::drawContacts},
        {"plugins/USSDUIPlugin/USSDUIPlugin_001", kIconSize, purple, art::drawPhone},
        {"plugins/Settings/Settings_001", kIconSize, QColor(0x5a, 0x6b, 0x82), art::drawSliders},
        // Configured buttons: <icon>_<suffix> with the suffix "32.png".
        {"plugins/XFramePlugin/connect_32.png", kIconSize, green, art::drawPlug},
        {"plugins/XFramePlugin/netconn_32.png", kIconSize, green, art::drawPlug},
        {"plugins/XFramePlugin/disconn_32.png", kIconSize, QColor(0xd2, 0x41, 0x3a),
         art::drawUnplug},
        {"plugins/XFramePlugin/ussd_32.png", kIconSize, purple, art::drawStarHash},
        {"plugins/XFramePlugin/ussd_postpaid_32.png", kIconSize, QColor(0x6b, 0x4f, 0xd1),
         art::drawReceipt},
        {"plugins/XFramePlugin/ussd_services_32.png", kIconSize, QColor(0x15, 0x9a, 0x9c),
         art::drawKeypad},
        {"plugins/XFramePlugin/services_32.png", kIconSize, QColor(0xe5, 0x9a, 0x1a),
         art::drawList},
        {"plugins/XFramePlugin/help_32.png", kIconSize, QColor(0x2b, 0x7d, 0xe0),
         art::drawQuestion},
        {"plugins/XFramePlugin/shop_32.png", kIconSize, QColor(0xd9, 0x4f, 0x8a), art::drawCart},
        {"plugins/XFramePlugin/speedtest_32.png", kIconSize, QColor(0x17, 0x97, 0xc9),
         art::drawGauge},
        {"plugins/XFramePlugin/email_32.png", kIconSize, QColor(0xe0, 0x56, 0x4b),
         art::drawEnvelope},
        {"plugins/XFramePlugin/freeunits_32.png", kIconSize, QColor(0x23, 0xa3, 0x7a),
         art::drawPie},
        // Drop-down menu entries: the configured name as it is.
        {"plugins/XFramePlugin/menu_balance.png", kMenuIconSize, QColor(0xe0, 0xa0, 0x20),
         art::drawCoins},
        {"plugins/XFramePlugin/menu_topup.png", kMenuIconSize, green, art::drawSimPlus},
        {"plugins/XFramePlugin/menu_bundles.png", kMenuIconSize, blue, art::drawBox},
    };
}

// Replaces an existing file. The format is named because Qt would otherwise derive it from the
// extension, which the UI plug-in icons lack.
bool save(const QImage& image, const QString& strPath)
{
    // QImage::save() creates no folders, hence mkpath() first; it also succeeds when the folder is
    // already there.
    if (!QDir().mkpath(QFileInfo(strPath).absolutePath()) || !image.save(strPath, "PNG")) {
        std::fprintf(stderr, "mtb_sample_art: cannot write %s\n", qPrintable(strPath));
        return false;
    }
    return true;
}

} // namespace

// Exits with 2 for wrong arguments or a missing ROOT, with 1 when an image can't be written and
// with 0 otherwise.
int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: mtb_sample_art ROOT [ICONDIR]\n"
                             "Draws the logo, the overflow arrow and the icons into ROOT,\n"
                             "and the dashboard's icon as ICONDIR/<size>.png.\n");
        return 2;
    }
    const QString strRoot = QString::fromLocal8Bit(argv[1]);
    // Without this check save() would create a mistyped ROOT and fill it. ICONDIR has no such
    // check and is created on demand.
    if (!QFileInfo(strRoot).isDir()) {
        std::fprintf(stderr, "mtb_sample_art: no folder %s\n", argv[1]);
        return 2;
    }
    int nWritten = 0;
    // Counts successful writes below ROOT only: the logo, the arrow and 21 icons make 23 in a full
    // run. The desktop icons go straight to save() and stay out of the count.
    const auto write = [&](const QImage& image, const QString& strRelative) {
        if (!save(image, strRoot + QLatin1Char('/') + strRelative)) {
            return false;
        }
        ++nWritten;
        return true;
    };
    if (!write(art::renderLogo(), QStringLiteral("logo.png")) ||
        !write(art::renderGlyph(kArrowSize, QColor(0x4a, 0x55, 0x68), art::drawChevrons),
               QStringLiteral("skin/default/images/toolbar_arrow_normal.png"))) {
        return 1;
    }
    // Kept in a const list so that the range-for can't detach it.
    const QList<Icon> listIcons = icons();
    for (const Icon& icon : listIcons) {
        if (!write(art::renderTile(icon.nSize, icon.colour, icon.glyph),
                   QLatin1String(icon.pszPath))) {
            return 1;
        }
    }
    std::printf("mtb_sample_art: wrote %d images to %s\n", nWritten, argv[1]);
    if (argc == 3) {
        // The connect button's glyph on the dashboard's blue.
        const QString strIconDir = QString::fromLocal8Bit(argv[2]);
        for (const int nSize : kDesktopIconSizes) {
            // arg() applies to the literal before the folder is prepended, so a percent sign in
            // the folder's name is left alone. Size 16 gives ICONDIR/16.png.
            if (!save(art::renderTile(nSize, QColor(0x2f, 0x6f, 0xde), art::drawPlug),
                      strIconDir + QStringLiteral("/%1.png").arg(nSize))) {
                return 1;
            }
        }
        std::printf("mtb_sample_art: wrote the desktop icon to %s\n", argv[2]);
    }
    return 0;
}

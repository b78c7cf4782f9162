// SPDX-License-Identifier: BSD-3-Clause
#include <modemservices/ProviderDatabase.h>

#include <QFile>
#include <QFileInfo>
#include <QVarLengthArray>
#include <QXmlStreamReader>

namespace mm {
namespace {

// The elements the reader acts on; every other one is only passed through.
enum class Element : quint8 { Other, Provider, Gsm };

struct Candidate
{
    QString strName;
    QList<ProviderApn> listApns;
    // Told only for the provider taken.
    QStringList listProblems;
};

bool isNamed(const QXmlStreamReader& reader, const char* pszName)
{
    return reader.name() == QLatin1String(pszName);
}

QString attribute(const QXmlStreamReader& reader, const char* pszName)
{
    return reader.attributes().value(QLatin1String(pszName)).toString();
}

// The text of the element the reader is at, trimmed; the reader ends on its end tag.
// An entity the reader cannot expand would leave a hole in it: that ends the reading.
QString text(QXmlStreamReader& reader)
{
    QString strText;
    int nDepth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::Characters:
            if (nDepth == 0) {
                strText += reader.text();
            }
            break;
        case QXmlStreamReader::EntityReference:
            reader.raiseError(
                QStringLiteral("the entity &%1; is not expanded").arg(reader.name().toString()));
            return QString();
        case QXmlStreamReader::StartElement:
            ++nDepth;
            break;
        case QXmlStreamReader::EndElement:
            if (nDepth == 0) {
                return strText.trimmed();
            }
            --nDepth;
            break;
        default:
            break;
        }
    }
    return QString();
}

// One access point of a matching provider; false when it is not for the internet.
bool readApn(QXmlStreamReader& reader, ProviderApn* pApn)
{
    bool bInternet = false;
    while (reader.readNextStartElement()) {
        if (isNamed(reader, "usage")) {
            bInternet = bInternet || attribute(reader, "type") == QLatin1String("internet");
            reader.skipCurrentElement();
        } else if (isNamed(reader, "name")) {
            const QString strName = text(reader);
            if (pApn->strName.isEmpty()) {
                pApn->strName = strName;
            }
        } else if (isNamed(reader, "username")) {
            pApn->strUser = text(reader);
        } else if (isNamed(reader, "password")) {
            pApn->strPassword = text(reader);
        } else if (isNamed(reader, "dns")) {
            const QString strDns = text(reader);
            if (!strDns.isEmpty()) {
                pApn->listDns.append(strDns);
            }
        } else if (isNamed(reader, "authentication")) {
            pApn->strAuth = attribute(reader, "method").trimmed().toLower();
            reader.skipCurrentElement();
        } else {
            reader.skipCurrentElement();
        }
    }
    if (pApn->strName.isEmpty()) {
        pApn->strName = pApn->strApn;
    }
    return bInternet;
}

const Candidate* pick(const QList<Candidate>& listCandidates, const QString& strOperatorName)
{
    const QString strWanted = strOperatorName.trimmed();
    if (!strWanted.isEmpty()) {
        for (const Candidate& candidate : listCandidates) {
            if (!candidate.listApns.isEmpty() &&
                candidate.strName.compare(strWanted, Qt::CaseInsensitive) == 0) {
                return &candidate;
            }
        }
    }
    for (const Candidate& candidate : listCandidates) {
        if (!candidate.listApns.isEmpty()) {
            return &candidate;
        }
    }
    return listCandidates.isEmpty() ? nullptr : &listCandidates.constFirst();
}

} // namespace

QString ProviderDatabase::defaultPath()
{
    return QStringLiteral("/usr/share/mobile-broadband-provider-info/serviceproviders.xml");
}

bool ProviderDatabase::isOperatorId(const QString& strOperatorId)
{
    if (strOperatorId.size() < 5 || strOperatorId.size() > 6) {
        return false;
    }
    for (const QChar character : strOperatorId) {
        if (character < QLatin1Char('0') || character > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

ProviderMatch ProviderDatabase::lookup(const QString& strPath, const QString& strOperatorId,
                                       const QString& strOperatorName)
{
    ProviderMatch match;
    const QString strNoApn = QStringLiteral("no APN from it");
    const QFileInfo info(strPath);
    if (!info.exists()) {
        match.listProblems.append(
            QStringLiteral("provider database %1 is missing: %2").arg(strPath, strNoApn));
        return match;
    }
    // A FIFO or a device would make the reading wait, or never end.
    if (!info.isFile()) {
        match.listProblems.append(QStringLiteral("provider database %1 is not a regular file: %2")
                                      .arg(strPath, strNoApn));
        return match;
    }
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly)) {
        match.listProblems.append(QStringLiteral("provider database %1 cannot be read (%2): %3")
                                      .arg(strPath, file.errorString(), strNoApn));
        return match;
    }
    return lookupIn(file, strPath, strOperatorId, strOperatorName);
}

ProviderMatch ProviderDatabase::lookupIn(QIODevice& device, const QString& strSource,
                                         const QString& strOperatorId,
                                         const QString& strOperatorName)
{
    ProviderMatch match;
    if (!isOperatorId(strOperatorId)) {
        match.listProblems.append(
            QStringLiteral("provider database: the operator id \"%1\" is not 5 or 6 digits "
                           "(MCC+MNC): not looked up")
                .arg(strOperatorId));
        return match;
    }
    if (!device.isSequential() && device.size() > kMaxBytes) {
        match.listProblems.append(
            QStringLiteral("provider database %1 has %2 bytes, more than %3: refused")
                .arg(strSource)
                .arg(device.size())
                .arg(kMaxBytes));
        return match;
    }
    const QString strMcc = strOperatorId.left(3);
    const QString strMnc = strOperatorId.mid(3);
    QXmlStreamReader reader(&device);
    QVarLengthArray<Element, 16> stack;
    QList<Candidate> listCandidates;
    Candidate current;
    bool bMatches = false;
    bool bRootSeen = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            // Entities could blow the text up, or stand for anything: refused whole.
            if (!reader.entityDeclarations().isEmpty()) {
                reader.raiseError(QStringLiteral("the file declares entities, which are refused"));
            }
            break;
        case QXmlStreamReader::EntityReference:
            reader.raiseError(
                QStringLiteral("the entity &%1; is not expanded").arg(reader.name().toString()));
            break;
        case QXmlStreamReader::StartElement: {
            if (!bRootSeen) {
                bRootSeen = true;
                if (!isNamed(reader, "serviceproviders")) {
                    reader.raiseError(QStringLiteral("the root element is <%1>, not "
                                                     "<serviceproviders>")
                                          .arg(reader.name().toString()));
                    break;
                }
            }
            const Element parent = stack.isEmpty() ? Element::Other : stack.last();
            Element element = Element::Other;
            if (isNamed(reader, "provider")) {
                element = Element::Provider;
                current = Candidate();
                bMatches = false;
            } else if (parent == Element::Provider && isNamed(reader, "name")) {
                // The first name without a language is the provider's own.
                const bool bLocalised = reader.attributes().hasAttribute(
                    QStringLiteral("http://www.w3.org/XML/1998/namespace"), QStringLiteral("lang"));
                const QString strName = text(reader);
                if (current.strName.isEmpty() && !bLocalised) {
                    current.strName = strName;
                }
                continue;
            } else if (parent == Element::Provider && isNamed(reader, "gsm")) {
                element = Element::Gsm;
            } else if (parent == Element::Gsm && isNamed(reader, "network-id")) {
                bMatches = bMatches || (attribute(reader, "mcc") == strMcc &&
                                        attribute(reader, "mnc") == strMnc);
            } else if (parent == Element::Gsm && bMatches && isNamed(reader, "apn")) {
                // The network ids come before the access points: only a matching
                // provider's are read.
                ProviderApn apn;
                apn.strApn = attribute(reader, "value").trimmed();
                const qint64 nLine = reader.lineNumber();
                const bool bInternet = readApn(reader, &apn);
                if (apn.strApn.isEmpty()) {
                    if (bInternet) {
                        current.listProblems.append(
                            QStringLiteral("provider database %1:%2: an access point without a "
                                           "value: skipped")
                                .arg(strSource)
                                .arg(nLine));
                    }
                } else if (bInternet) {
                    current.listApns.append(apn);
                }
                continue;
            }
            stack.append(element);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!stack.isEmpty()) {
                if (stack.last() == Element::Provider && bMatches) {
                    listCandidates.append(current);
                }
                stack.removeLast();
            }
            break;
        default:
            break;
        }
        if (device.isSequential() && device.pos() > kMaxBytes) {
            reader.raiseError(QStringLiteral("more than %1 bytes: refused").arg(kMaxBytes));
        }
    }
    if (reader.hasError()) {
        // What came before the fault may be cut: nothing of it is taken.
        match.listProblems.append(
            QStringLiteral("provider database %1:%2:%3: %4: no APN taken from it")
                .arg(strSource)
                .arg(reader.lineNumber())
                .arg(reader.columnNumber())
                .arg(reader.errorString()));
        return match;
    }
    if (const Candidate* pChosen = pick(listCandidates, strOperatorName)) {
        match.listProblems = pChosen->listProblems;
        match.strProvider = pChosen->strName;
        match.listApns = pChosen->listApns;
    }
    return match;
}

} // namespace mm

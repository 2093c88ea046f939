#include "calendar/caldav/DavAddress.h"

#include <QStringList>

namespace calendar::dav {

namespace {

int portOf(const QUrl& url)
{
    return url.port(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80);
}

bool hasDotSteps(const QString& decodedPath)
{
    const QStringList steps = decodedPath.split(QLatin1Char('/'));
    return steps.contains(QStringLiteral(".")) || steps.contains(QStringLiteral(".."));
}

}  // namespace

QUrl asCollection(QUrl url)
{
    if (!url.path().endsWith(QLatin1Char('/')))
        url.setPath(url.path() + QLatin1Char('/'));
    return url;
}

bool sameServer(const QUrl& a, const QUrl& b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && portOf(a) == portOf(b);
}

bool insideCollection(const QUrl& collection, const QUrl& url)
{
    if (!url.isValid() || !sameServer(collection, url))
        return false;
    // Compared decoded, as the server reads them: "%2e%2e" is "..", "%2F" a slash.
    const QString base = asCollection(collection).path(QUrl::FullyDecoded);
    const QString path = url.path(QUrl::FullyDecoded);
    return path.size() > base.size() && path.startsWith(base) && !hasDotSteps(path);
}

QString shown(const QUrl& url)
{
    return url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

}  // namespace calendar::dav

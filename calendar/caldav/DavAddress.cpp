#include "calendar/caldav/DavAddress.h"


namespace calendar::dav {

namespace {

int portOf(const QUrl& url)
{
    return url.port(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80);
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

bool isMember(const QUrl& collection, const QUrl& url, Member kind)
{
    if (!url.isValid() || !sameServer(collection, url))
        return false;
    // Compared decoded, as the server reads them: "%2e%2e" is "..", "%2F" a slash.
    const QString base = asCollection(collection).path(QUrl::FullyDecoded);
    const QString path = url.path(QUrl::FullyDecoded);
    if (!path.startsWith(base))
        return false;
    QString name = path.mid(base.size());
    if (kind == Member::Collection && name.endsWith(QLatin1Char('/')))
        name.chop(1);
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

bool namesCollectionItself(const QUrl& collection, const QString& href)
{
    const QUrl url = collection.resolved(QUrl(href));
    return sameServer(collection, url) &&
           asCollection(url).path(QUrl::FullyDecoded) == asCollection(collection).path(QUrl::FullyDecoded);
}

QString shown(const QUrl& url)
{
    return url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

}  // namespace calendar::dav

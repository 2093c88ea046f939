// The addresses the CalDAV calendar deals in: which server a URL names, which
// addresses lie inside the calendar collection, and how an address is shown in
// a message (never with a login or a query that might hold one).
#pragma once

#include <QString>
#include <QUrl>

namespace calendar::dav {

// A collection URL ends with a slash, so member names resolve inside it.
QUrl asCollection(QUrl url);

// Same scheme, host and port (a missing port counts as the scheme's default).
bool sameServer(const QUrl& a, const QUrl& b);

// True when `url` names a resource below `collection` on the same server:
// its path starts with the collection's path and has no "." or ".." steps.
bool insideCollection(const QUrl& collection, const QUrl& url);

// The address for messages: no user name, password, query or fragment.
QString shown(const QUrl& url);

}  // namespace calendar::dav

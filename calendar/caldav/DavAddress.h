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

// What a member of a collection is: a resource such as an event, or a
// collection of its own (which may end in a slash).
enum class Member { Resource, Collection };

// True when `url` names a direct member of `collection` on the same server:
// read as the server reads it (every escape decoded), its path is the
// collection's path followed by one non-empty name, not "." or "..", that
// holds no slash. However it is spelled (doubled or encoded slashes, dot
// steps), an address of the collection itself, its parent, another
// collection or anything deeper is not a member.
bool isMember(const QUrl& collection, const QUrl& url, Member kind);

// True when `href` is the collection's own address (read as the server
// reads it), with or without its closing slash: how a server describes the
// collection itself.
bool namesCollectionItself(const QUrl& collection, const QString& href);

// The address for messages: no user name, password, query or fragment.
QString shown(const QUrl& url);

}  // namespace calendar::dav

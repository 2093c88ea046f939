// A real CalDAV server for tests: Radicale on 127.0.0.1 on a free port, with
// its storage in a temporary folder and one user with a password, whose login
// the test's ~/.netrc holds. Stopped (and its folder removed) on destruction.
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

class RadicaleServer {
public:
    static constexpr const char* User = "alice";
    static constexpr const char* Password = "s3cret-Pass";

    RadicaleServer();
    ~RadicaleServer();

    bool start();  // false (with the server's output on stderr) when it did not come up
    void stop();
    QUrl root() const;                 // http://127.0.0.1:<port>/
    QUrl newCalendar();                // a fresh, empty calendar collection of the user
    QUrl newPlainCollection();         // a collection that is not a calendar
    void writeNetrc(const QString& password = QString::fromLatin1(Password)) const;
    // Stores a calendar object as another client would, named <name>.ics.
    void put(const QUrl& collection, const QString& name, const QByteArray& object) const;
    // Every calendar object in the collection, as another client reads it;
    // false in `ok` when the server did not answer the query.
    QList<QByteArray> objects(const QUrl& collection, bool* ok = nullptr) const;

private:
    QTemporaryDir folder;
    std::unique_ptr<QProcess> process;
    int port = 0;
};

#pragma once
// One running program per settings file. Two windows on the same file would
// each write it at close, and the one closed last would throw away what the
// other changed. So the first program to start holds a lock file beside the
// settings file and listens on a local socket named after that file; a
// second one hands its file arguments over and ends, and the first raises its
// window and opens them as dropped files.
//
// The file names handed over are the user's business: the socket lies in a
// folder only this user can enter (single_instance_platform.h), and each side
// talks only to a peer that runs as the same user.

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>

namespace dotscope::ui {

class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Claim {
        first,       // this process holds the lock and takes arguments from later ones
        handedOver,  // another process holds the lock and has taken the arguments: end
        refused,     // another process holds the lock but did not answer: end without a window
        alone,       // no lock could be made (a read-only folder): go on as before, unguarded
    };

    explicit SingleInstance(const QString& settingsFile, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock, or hands arguments (file names, made absolute here, since
    // the running program's current folder may be another) to the process
    // that holds it. A lock left by a program that crashed is taken over.
    Claim claim(const QStringList& arguments);

    // What the error message of a refused claim says went wrong.
    QString refusal() const { return refusal_; }
    // Set when this process holds the lock but could not listen (the socket's
    // name or folder is taken by something else): it runs as a lone window,
    // and later programs on the same file cannot reach it. In English.
    QString listenProblem() const { return listenProblem_; }

    // The lock file and the socket's name for a settings file; the name is a
    // hash of the file's path, since socket names are short on some systems.
    static QString lockFileFor(const QString& settingsFile);
    static QString serverNameFor(const QString& settingsFile);
    // The name in this user's private folder, as the server listens on it;
    // empty, with the reason in problem, when there is no such folder.
    static QString serverPathFor(const QString& settingsFile, QString* problem = nullptr);

Q_SIGNALS:
    // File names a later process was started with (absolute; empty when it
    // was started with none).
    void argumentsReceived(const QStringList& files);

private:
    void listen();
    void takeConnection();
    // patient: the holder of the lock may still be on its way to listening.
    bool handOver(const QStringList& files, bool patient);

    QString settingsFile_;
    QLockFile lock_;
    QLocalServer server_;
    QString refusal_;
    QString listenProblem_;
};

}  // namespace dotscope::ui

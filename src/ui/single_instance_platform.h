#pragma once
// The parts of the single-instance guard that each system does its own way:
// where the socket may live so that only this user can reach it, and who is
// at the other end of a connection. One source file per system.

#include <QString>
#include <QtGlobal>

namespace dotscope::ui::instance {

struct SocketFolder {
    QString path;     // the folder the socket goes in; empty: the system's own namespace
    QString problem;  // why no folder of this user's can be had (in English, for the refusal); empty: none
};

// This user's runtime folder, or a private folder of our own in the
// temporary folder when there is none; a problem when the folder by that name
// is not this user's alone.
SocketFolder socketFolder();

// Whether the process at the other end of a connected local socket runs as
// this user. False when it cannot be told.
bool peerIsThisUser(qintptr socketDescriptor);

}  // namespace dotscope::ui::instance

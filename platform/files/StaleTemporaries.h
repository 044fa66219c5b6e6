#pragma once
// The safe writer's temporary files, and clearing those a killed writer left.
// A temporary is ".NAME.kadrion-PID-XXXXXXXX.tmp" beside the target NAME (PID: the
// writing process, X: random hex). One is stale when it is a regular file of this
// user and either its process no longer runs or it has not been written for a
// minute; a live writer of this process is never touched. Names of the older form
// ".NAME.XXXXXXXX.tmp" count as stale after the minute alone.
#include <QString>

namespace platform {

// A fresh temporary name for `target` in the target's folder.
QString temporaryNameFor(const QString &target);
// Removes the stale temporaries of `target`; returns how many went.
int removeStaleTemporaries(const QString &target);
// Removes the stale temporaries of every target in `dir`; returns how many went.
int removeStaleTemporariesIn(const QString &dir);

} // namespace platform

// SPDX-License-Identifier: MIT
// What a path given to the tool names, links followed, in the words its
// messages and the check report use.
#ifndef QVZJQD2YS_INSPECT_PATH_ENTRY_H
#define QVZJQD2YS_INSPECT_PATH_ENTRY_H

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"
#include "framework/Vantor.h"

namespace inspect {

enum class PathKind {
    Nothing,  // no entry by that name
    File,     // a regular file, or a link to one
    Folder,   // a folder, or a link to one
    Other,    // any other kind of entry (a FIFO, a device, a broken link...)
};

struct PathEntry {
    PathKind kind = PathKind::Nothing;
    // "nothing", "a file", "a folder", or what EntryKindText says of the
    // other kind. Static.
    const char* text = "nothing";
};

PathEntry EntryAt(const CString& path);

// An entry that is no regular file, in words: "a folder", "a FIFO",
// "a socket", "a device", "a link that leads nowhere", "a link that leads
// round in a loop"; "no regular file" when nothing more is known. Static.
const char* EntryKindText(vantor::os::EntryKind kind);

}  // namespace inspect

#endif  // QVZJQD2YS_INSPECT_PATH_ENTRY_H

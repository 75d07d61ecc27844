// SPDX-License-Identifier: MIT
#include "inspect/PathEntry.h"

using vantor::commkit::CFileToolkit;
using vantor::os::EntryKind;

namespace inspect {

PathEntry EntryAt(const CString& path) {
    if (CFileToolkit::FileExist(path))
        return {PathKind::File, "a file"};
    if (CFileToolkit::DirectoryExist(path))
        return {PathKind::Folder, "a folder"};
    // Neither followed to a file nor to a folder: what the name itself is,
    // where it is anything at all.
    const EntryKind kind = CFileToolkit::EntryKindOf(path);
    if (kind == EntryKind::Other)
        return {};
    return {PathKind::Other, EntryKindText(kind)};
}

const char* EntryKindText(EntryKind kind) {
    switch (kind) {
        case EntryKind::Directory:
            return "a folder";
        case EntryKind::Fifo:
            return "a FIFO";
        case EntryKind::Socket:
            return "a socket";
        case EntryKind::Device:
            return "a device";
        case EntryKind::DanglingLink:
            return "a link that leads nowhere";
        case EntryKind::LinkLoop:
            return "a link that leads round in a loop";
        case EntryKind::Other:
            break;
    }
    return "no regular file";
}

}  // namespace inspect

/*
 * Holds one process-wide hook that setWriteFlush() replaces and flushWrite() calls; while it is
 * empty, flushWrite() does nothing.
 */
#include "engine/io/write_flush.h"

#include <utility>

namespace engine::io {

namespace {

WriteFlush& currentFlush() {
    static WriteFlush s_flush;
    return s_flush;
}

}  // namespace

void setWriteFlush(WriteFlush flush) {
    currentFlush() = std::move(flush);
}

void flushWrite(const std::filesystem::path& written) {
    if (const WriteFlush& flush = currentFlush()) {
        flush(written);
    }
}

}  // namespace engine::io

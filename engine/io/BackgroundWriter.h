#pragma once
// Save files written off the frame thread. The frame thread encodes (well under a millisecond for
// a full save) and hands the bytes over; a thread of its own writes, flushes and renames them,
// one after another in the order they were handed over. Nothing handed over is lost: Flush waits
// for every write so far (before a scene change, before reading a file back), and so does the
// destructor (at exit). Failures are kept for the frame thread, as SaveStorage would have
// returned them.

#include "engine/io/DataFolder.h"
#include "engine/io/NrbfRecord.h"
#include "engine/io/SaveStorage.h"
#include "engine/log/Result.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class BackgroundWriter {
public:
    /// Writes into the data folder through a storage of its own.
    explicit BackgroundWriter(DataFolder folder);
    /// Finishes every write handed over, then stops the thread.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    /// Encodes the value now and queues the write. Unwritable or InvalidName at once, with nothing
    /// queued, for what SaveStorage::Write would refuse before touching the disk.
    template <class T>
    Result<void> Write(const SaveFile& file, const NrbfRecord<T>& record, const T& value) {
        auto bytes = record.Encode(value);
        if (!bytes)
            return Error{bytes.Error().code, storage_.PathOf(file).string() + ": " + bytes.Error().message};
        return WriteBytes(file, std::move(bytes).Value());
    }
    /// Queues a write of bytes; refused at once as SaveStorage::WriteBytes would refuse them.
    Result<void> WriteBytes(const SaveFile& file, std::vector<std::uint8_t> bytes);

    /// Waits until every write handed over so far is done; the failures since the last call,
    /// oldest first.
    [[nodiscard]] std::vector<Error> Flush();
    /// The failures of the writes done so far, oldest first, without waiting; clears them.
    [[nodiscard]] std::vector<Error> TakeFailures();
    /// Writes handed over and not yet done.
    [[nodiscard]] std::size_t Pending() const;

private:
    struct Job {
        SaveFile file;
        std::vector<std::uint8_t> bytes;
    };

    void Run();

    SaveStorage storage_;  // the writer thread's, but for PathOf and the checks, which are pure
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    std::size_t writing_ = 0;
    bool stopping_ = false;
    std::vector<Error> failures_;
    std::thread thread_;  // last: it starts once everything above is made
};

}  // namespace engine

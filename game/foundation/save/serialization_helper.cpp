/*
 * Reads and writes one file at a time, either as an NRBF graph or as text that is encrypted when a
 * key is given. Both reads go through ReadBytes and return a ReadOutcome, so a missing file and an
 * unreadable one arrive as statuses, not exceptions. Both writes go through Write, which logs a
 * file error and returns false. Encrypt and Decrypt share g_salt, so a text must be read with the
 * key and the salt it was written with.
 */
#include "game/foundation/save/serialization_helper.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/serialization/nrbf_reader.h"
#include "engine/serialization/nrbf_writer.h"

namespace Halcyon::Save {
namespace {

// Chosen for this game; only texts written with the JSON form and a key depend on it.
engine::CipherSalt g_salt = {0x48, 0x61, 0x6c, 0x63, 0x79, 0x6f, 0x6e, 0x2d, 0x73, 0x61, 0x6c, 0x74, 0x21};

bool Write(const std::string& path, std::span<const std::uint8_t> bytes) {
    try {
        // A backup path is passed on every write, with no check of what the older backup holds,
        // unlike SaveFileStore::WriteNow.
        engine::WriteFileAtomically(path, bytes, {.backup = SerializationHelper::BackupPath(path)});
        return true;
    } catch (const engine::FileError& error) {
        engine::Log::Error(std::string("Could not write '") + path + "', the previous file is kept: " + error.what());
        return false;
    }
}

// The file's bytes; a missing file and an unreadable one are told apart.
ReadOutcome<std::vector<std::uint8_t>> ReadBytes(const std::string& path) {
    try {
        auto bytes = engine::ReadWholeFile(path);
        // An empty optional means there is no such file, which the default outcome stands for.
        if (!bytes) return {};
        return {ReadStatus::Read, std::move(*bytes), {}};
    } catch (const engine::FileError& error) {
        return {ReadStatus::Unreadable, {}, error.what()};
    }
}

}  // namespace

// The trailing slash lets callers append a bare file name, as DeletePersistent does.
std::string SerializationHelper::persistentDataPath() { return engine::Application::persistentDataPath() + "/"; }

ReadOutcome<engine::nrbf::Graph> SerializationHelper::ReadGraph(const std::string& path) {
    ReadOutcome<std::vector<std::uint8_t>> bytes = ReadBytes(path);
    // Passes the status on unchanged, so Missing does not turn into Unreadable.
    if (bytes.status != ReadStatus::Read) return {bytes.status, {}, std::move(bytes.error)};
    try {
        return {ReadStatus::Read, engine::nrbf::ReadNrbf(bytes.value), {}};
    } catch (const engine::nrbf::FormatError& error) {
        // Only a format error becomes a status; any other exception from the parser reaches the
        // caller.
        return {ReadStatus::Unreadable, {}, error.what()};
    }
}

ReadOutcome<std::string> SerializationHelper::ReadText(const std::string& path, const std::string& key) {
    ReadOutcome<std::vector<std::uint8_t>> bytes = ReadBytes(path);
    if (bytes.status != ReadStatus::Read) return {bytes.status, {}, std::move(bytes.error)};
    std::string text(bytes.value.begin(), bytes.value.end());
    // An empty key means plain text here and in WriteText, so both sides must agree on whether
    // there is a key.
    if (key.empty()) return {ReadStatus::Read, std::move(text), {}};
    try {
        return {ReadStatus::Read, Decrypt(text, key), {}};
    } catch (const engine::CipherError& error) {
        // A text that cannot be decrypted gets the same status as a file that cannot be read; only
        // the error text tells them apart.
        return {ReadStatus::Unreadable, {}, error.what()};
    }
}

bool SerializationHelper::WriteGraph(const engine::nrbf::Graph& graph, const std::string& path) {
    return Write(path, engine::nrbf::WriteNrbf(graph));
}

bool SerializationHelper::WriteText(const std::string& text, const std::string& path, const std::string& key) {
    std::string out = key.empty() ? text : Encrypt(text, key);
    // The span only borrows the bytes of out, which lives until Write returns.
    return Write(path, std::span(reinterpret_cast<const std::uint8_t*>(out.data()), out.size()));
}

// Returns false so that a caller can log and give up in one return statement.
bool SerializationHelper::Refuse(const std::string& path, const std::string& why) {
    engine::Log::Error("Could not write '" + path + "': " + why);
    return false;
}

void SerializationHelper::LogOutcome(ReadStatus status, const std::string& error, const std::string& path, bool useLogs) {
    // A missing file is reported only on request, while an unreadable one is logged whatever
    // useLogs says.
    if (status == ReadStatus::Missing && useLogs) engine::Log::Warning("File '" + path + "' does not exist.");
    if (status == ReadStatus::Unreadable) engine::Log::Error("Could not read '" + path + "': " + error);
}

void SerializationHelper::LogProblem(const std::string& path, const std::string& problem) {
    engine::Log::Warning("'" + path + "': " + problem + "; the default is kept");
}

void SerializationHelper::DeletePersistent(const std::string& fileName) {
    std::string path = persistentDataPath() + fileName;
    try {
        engine::DeleteFile(path);
    } catch (const engine::FileError& error) {
        // The failure is only logged; the caller is not told.
        engine::Log::Error(error.what());
    }
}

std::string SerializationHelper::Encrypt(const std::string& clearText, const std::string& EncryptionKey) {
    return engine::EncryptText(clearText, EncryptionKey, g_salt);
}

std::string SerializationHelper::Decrypt(const std::string& cipherText, const std::string& EncryptionKey) {
    return engine::DecryptText(cipherText, EncryptionKey, g_salt);
}

const engine::CipherSalt& SerializationHelper::encryptionSalt() { return g_salt; }
// Texts encrypted earlier need their old salt to be decrypted, so this belongs before the first
// encrypted read or write. The assignment takes no lock, and references from encryptionSalt see
// the new value.
void SerializationHelper::SetEncryptionSalt(const engine::CipherSalt& salt) { g_salt = salt; }

}  // namespace Halcyon::Save

#pragma once
// SerializationHelper: reading and writing objects as files, in the binary object-graph form
// (MS-NRBF, for types with ToGraph() and a static FromGraph(graph)) or the JSON form (for
// records with Fields(), optionally encrypted with a password).
//
// Every write is atomic and keeps the file it replaces as "<path>.bak" (engine/platform/files.h):
// a failed write is logged as an error, returns false and leaves the old file as it was. Reads
// never throw: a missing file gives a new empty T (with a warning when useLogs is set), an
// unreadable one logs its reason as an error and gives a new empty T. Callers that must tell
// those cases apart use TryBinaryDeserializeFromPath.

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/text_cipher.h"
#include "engine/serialization/nrbf_graph.h"
#include "engine/serialization/record_text.h"

namespace Halcyon::Save {

enum class ReadStatus { Read, Missing, Unreadable };

template <class T>
struct ReadOutcome {
    ReadStatus status = ReadStatus::Missing;
    T value{};          // = new empty T unless read
    std::string error;  // = why it is unreadable
};

class SerializationHelper {
public:
    // The persistent data directory, followed by "/".
    static std::string persistentDataPath();
    static std::string BackupPath(const std::string& path) { return path + ".bak"; }

    template <class T>
    static T DeserializePersistent(const std::string& fileName, bool isJson = false, const std::string& secureKey = "",
                                   bool useLogs = true) {
        std::string path = persistentDataPath() + fileName;
        return isJson ? JsonDeserializeFromPath<T>(path, secureKey, useLogs) : BinaryDeserializeFromPath<T>(path, useLogs);
    }

    template <class T>
    static T BinaryDeserializeFromPath(const std::string& absolutePath, bool useLogs = true) {
        return Report(TryBinaryDeserializeFromPath<T>(absolutePath), absolutePath, useLogs);
    }

    template <class T>
    static ReadOutcome<T> TryBinaryDeserializeFromPath(const std::string& absolutePath) {
        ReadOutcome<T> outcome;
        if constexpr (requires(const engine::nrbf::Graph& g) { T::FromGraph(g); }) {
            ReadOutcome<engine::nrbf::Graph> graph = ReadGraph(absolutePath);
            outcome.status = graph.status;
            outcome.error = std::move(graph.error);
            if (graph.status != ReadStatus::Read) return outcome;
            try {
                outcome.value = T::FromGraph(graph.value);
            } catch (const std::exception& error) {
                outcome = {ReadStatus::Unreadable, T{}, error.what()};
            }
        } else {
            outcome = {ReadStatus::Unreadable, T{}, "this type has no binary form"};
        }
        return outcome;
    }

    template <class T>
    static T JsonDeserializeFromPath(const std::string& absolutePath, const std::string& encriptionKey = "",
                                     bool useLogs = true) {
        ReadOutcome<T> outcome;
        if constexpr (engine::Record<T>) {
            ReadOutcome<std::string> text = ReadText(absolutePath, encriptionKey);
            outcome.status = text.status;
            outcome.error = std::move(text.error);
            if (text.status == ReadStatus::Read) {
                try {
                    for (const std::string& problem : engine::ReadRecordText(text.value, outcome.value)) {
                        LogProblem(absolutePath, problem);
                    }
                } catch (const std::exception& error) {
                    outcome = {ReadStatus::Unreadable, T{}, error.what()};
                }
            }
        } else {
            outcome = {ReadStatus::Unreadable, T{}, "this type has no JSON form"};
        }
        return Report(std::move(outcome), absolutePath, useLogs);
    }

    // True when the file was written.
    template <class T>
    static bool SerializePersistent(T& objectToSerialize, const std::string& fileName, bool isJson = false,
                                    const std::string& secureKey = "") {
        std::string path = persistentDataPath() + fileName;
        return isJson ? JsonSerializeToPath(objectToSerialize, path, secureKey)
                      : BinarySerializeToPath(objectToSerialize, path);
    }

    template <class T>
    static bool BinarySerializeToPath(const T& objectToSerialize, const std::string& absolutePath) {
        if constexpr (requires { objectToSerialize.ToGraph(); }) {
            return WriteGraph(objectToSerialize.ToGraph(), absolutePath);
        } else {
            return Refuse(absolutePath, "this type has no binary form");
        }
    }

    // Not const: a record's one Fields() function serves reading and writing.
    template <class T>
    static bool JsonSerializeToPath(T& objectToSerialize, const std::string& absolutePath,
                                    const std::string& secureKey = "") {
        if constexpr (engine::Record<T>) {
            return WriteText(engine::ToRecordText(objectToSerialize), absolutePath, secureKey);
        } else {
            return Refuse(absolutePath, "this type has no JSON form");
        }
    }

    static void DeletePersistent(const std::string& fileName);

    static std::string Encrypt(const std::string& clearText, const std::string& EncryptionKey);
    // Throws engine::CipherError when the text does not decrypt under the key.
    static std::string Decrypt(const std::string& cipherText, const std::string& EncryptionKey);

    // The fixed salt of Encrypt and Decrypt; texts written under one salt read only under it.
    static const engine::CipherSalt& encryptionSalt();
    static void SetEncryptionSalt(const engine::CipherSalt& salt);

private:
    template <class T>
    static T Report(ReadOutcome<T> outcome, const std::string& path, bool useLogs) {
        LogOutcome(outcome.status, outcome.error, path, useLogs);
        return std::move(outcome.value);
    }

    static ReadOutcome<engine::nrbf::Graph> ReadGraph(const std::string& path);
    static ReadOutcome<std::string> ReadText(const std::string& path, const std::string& key);
    static bool WriteGraph(const engine::nrbf::Graph& graph, const std::string& path);
    static bool WriteText(const std::string& text, const std::string& path, const std::string& key);
    static bool Refuse(const std::string& path, const std::string& why);
    static void LogOutcome(ReadStatus status, const std::string& error, const std::string& path, bool useLogs);
    static void LogProblem(const std::string& path, const std::string& problem);
};

}  // namespace Halcyon::Save

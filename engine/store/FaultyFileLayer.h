// A file layer under SQLite that passes everything to the system's one, except the faults switched on.
#pragma once

namespace engine {

/// The store's seam for disk faults that tests cannot cause for real (a full disk, a file the account
/// cannot read, a read-only folder, also as root): open a SqliteSettingsStore with kName as its file
/// layer and switch faults on and off between its calls. Faults are process-wide and apply to every
/// file opened through this layer; with none on it behaves exactly like the system's layer.
class FaultyFileLayer {
public:
    static constexpr const char* kName = "faulty-files";

    struct Faults {
        bool openFails = false;  ///< opening a database file fails ("unable to open database file")
        bool readFails = false;  ///< every read of a database file fails ("disk I/O error")
        bool diskFull = false;   ///< every write or growth of any file fails ("database or disk is full")
        bool readOnly = false;   ///< files open read-only and no new file can be created, as in a read-only folder
    };

    /// Registers the layer with SQLite (once; later calls do nothing). Not the default layer.
    static void Install();
    /// The faults in force; change them freely.
    static Faults& Current();
    /// Switches every fault off.
    static void Reset() { Current() = Faults{}; }
};

} // namespace engine

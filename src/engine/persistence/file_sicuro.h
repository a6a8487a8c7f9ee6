#pragma once
// Writing a file so that a failure never damages the file it replaces, and reading one line by
// line with bounded memory.
//
// `ScritturaSicura` writes into a new file beside the target (same folder, a hidden name of its
// own: "." name "." process "-" number ".tmp", the name cut and marked with a digest when that
// would pass the longest name the folder takes) through a large buffer; `conferma()` flushes it to
// disk and only then renames it over the target. Until then the target is untouched, and a write
// that fails or is abandoned removes the temporary file. A target that is a symbolic link is
// written through it (the file the link names is replaced, the link stays), unless the writer was
// made to refuse links (Collegamenti::Rifiutati: a file that only the program writes, such as a
// download); a target that exists but may not be written, or is not a regular file (a named pipe,
// a device), is refused. Temporary
// files of the same target that a save killed half-way left in the folder are removed when the
// next save of that target starts, once nothing has written to them for EtaTemporaneoAbbandonato
// seconds. Errors are kept as a text for the caller's message.
//
// `LetturaRighe` reads a file through a fixed buffer and hands out its lines without their line
// end; it knows the file's size and how much of it has been consumed, so that a reader can check
// a count against what is left of the file before it allocates anything.
#include <cstdint>
#include <string>
#include <string_view>

namespace quintora {

// Seconds without a write after which a save's temporary file counts as left behind.
inline constexpr std::int64_t EtaTemporaneoAbbandonato = 5 * 60;

// The program's text of an operating-system error number.
std::string TestoErroreSistema(int numero);

// What a writer does with a target that is a symbolic link.
enum class Collegamenti {
    Seguiti,    // writes the file the link names
    Rifiutati,  // refuses it as it refuses a named pipe
};

class ScritturaSicura {
public:
    explicit ScritturaSicura(std::string percorso, Collegamenti collegamenti = Collegamenti::Seguiti);
    ~ScritturaSicura();   // abandons an unconfirmed file
    ScritturaSicura(const ScritturaSicura&) = delete;
    ScritturaSicura& operator=(const ScritturaSicura&) = delete;

    // Creates the temporary file; false with errore() set when it can't.
    bool apri();
    void scrivi(std::string_view byte);
    void scrivi(char c) {
        if (usati_ == Capacita) svuota();
        buffer_[usati_++] = c;
    }
    // A whole number followed by CR LF.
    void scriviInteroRiga(std::int64_t valore);
    // Flushes, syncs, closes and renames over the target; false with errore() set on any failure
    // (the target is then as it was).
    bool conferma();
    // Gives the file up: removes the temporary file.
    void abbandona();

    bool fallita() const { return !errore_.empty(); }
    const std::string& errore() const { return errore_; }

private:
    static constexpr std::size_t Capacita = 1 << 20;
    void svuota();
    void fallisci(int numero);

    std::string percorso_;
    Collegamenti collegamenti_;
    std::string temporaneo_;
    int fd_ = -1;
    char* buffer_ = nullptr;
    std::size_t usati_ = 0;
    std::string errore_;
};

class LetturaRighe {
public:
    LetturaRighe() = default;
    ~LetturaRighe();
    LetturaRighe(const LetturaRighe&) = delete;
    LetturaRighe& operator=(const LetturaRighe&) = delete;

    // Opens the file without ever waiting (a named pipe or a device is refused at once); false with
    // errore() set when it can't be opened or is not a regular file.
    bool apri(const std::string& percorso);
    // The next line without its line end. With `soloCrLf` a line must end with CR LF (a lone LF,
    // or a last line without its end, is an error); otherwise LF or CR LF ends it. False at the
    // end of the file (errore() empty) or on an error (errore() set). The view lasts until the
    // next call. Lines are at most 64 KB.
    bool riga(std::string_view& testo, bool soloCrLf);
    // The fast path of a line that must be a whole number ended by CR LF: false when the line is
    // anything else (errore() says what).
    bool interoRiga(std::int64_t& valore);
    // Whether the file has no more bytes.
    bool finita();

    std::uint64_t dimensione() const { return dimensione_; }
    // Bytes handed out so far (lines and their ends).
    std::uint64_t consumati() const { return consumati_; }
    std::uint64_t rimanenti() const { return dimensione_ - consumati_; }
    const std::string& errore() const { return errore_; }
    void fallisci(std::string testo) { if (errore_.empty()) errore_ = std::move(testo); }

private:
    static constexpr std::size_t Capacita = 1 << 20;
    static constexpr std::size_t RigaMassima = 1 << 16;
    // Makes at least `quanti` bytes available from inizio_ unless the file ends first.
    void riempi(std::size_t quanti);

    int fd_ = -1;
    char* buffer_ = nullptr;
    std::size_t inizio_ = 0, fine_ = 0;
    bool eof_ = false;
    std::uint64_t dimensione_ = 0, consumati_ = 0;
    std::string errore_;
};

} // namespace quintora

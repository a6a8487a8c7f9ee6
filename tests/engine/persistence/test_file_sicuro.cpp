#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

#include "cartella_prova.h"
#include "engine/persistence/file_sicuro.h"

using namespace quintora;
using prova::CartellaProva;
using prova::LeggiTutto;
using prova::ScriviTutto;

namespace fs = std::filesystem;

namespace {

// Writes `byte` to `percorso` as a save does; the error text, empty on success.
std::string salva(const std::string& percorso, const std::string& byte) {
    ScritturaSicura f(percorso);
    if (!f.apri()) return f.errore();
    f.scrivi(byte);
    return f.conferma() ? std::string() : f.errore();
}

} // namespace

TEST(ScritturaSicura, SavingThroughALinkReplacesTheFileTheLinkNames) {
    struct Caso { const char* nome; const char* destinazione; const char* vero; };
    const Caso casi[] = {
        {"relative link", "vero.qsy", "vero.qsy"},
        {"link into a subfolder", "sotto/vero.qsy", "sotto/vero.qsy"},
        {"link to a link", "altro.qsy", "vero.qsy"},
    };
    for (const auto& c : casi) {
        CartellaProva dir;
        fs::create_directory(dir.file("sotto"));
        ScriviTutto(dir.file(c.vero), "vecchio");
        if (std::string(c.destinazione) == "altro.qsy") fs::create_symlink("vero.qsy", dir.file("altro.qsy"));
        fs::create_symlink(c.destinazione, dir.file("link.qsy"));
        EXPECT_EQ(salva(dir.file("link.qsy"), "nuovo"), "") << c.nome;
        EXPECT_TRUE(fs::is_symlink(dir.file("link.qsy"))) << c.nome << ": the link was replaced by a file";
        EXPECT_EQ(LeggiTutto(dir.file(c.vero)), "nuovo") << c.nome;
        EXPECT_EQ(LeggiTutto(dir.file("link.qsy")), "nuovo") << c.nome;
    }
    // An absolute link, and one whose file does not exist yet: the file is made where it points.
    CartellaProva dir;
    fs::create_symlink(dir.file("nuovo.qsy"), dir.file("link.qsy"));
    EXPECT_EQ(salva(dir.file("link.qsy"), "primo"), "");
    EXPECT_TRUE(fs::is_symlink(dir.file("link.qsy")));
    EXPECT_EQ(LeggiTutto(dir.file("nuovo.qsy")), "primo");
    // A loop of links is an error, and nothing is written.
    fs::create_symlink("b.qsy", dir.file("a.qsy"));
    fs::create_symlink("a.qsy", dir.file("b.qsy"));
    EXPECT_EQ(salva(dir.file("a.qsy"), "x"), "Troppi collegamenti simbolici nel percorso");
    EXPECT_EQ(dir.voci(), 4);
}

// A writer that refuses links (a download) writes only the file it makes itself: a link in the
// target's place, to a file, to nothing, to a pipe, is refused and left as it was, and so is what
// it points to; a plain file there is replaced.
TEST(ScritturaSicura, AWriterThatRefusesLinksNeverWritesThroughOne) {
    CartellaProva dir;
    fs::create_directory(dir.file("fuori"));
    ScriviTutto(dir.file("fuori/vero.zip"), "di un altro");
    ASSERT_EQ(::mkfifo(dir.file("fuori/tubo").c_str(), 0600), 0);
    auto scarica = [](const std::string& percorso) {
        ScritturaSicura f(percorso, Collegamenti::Rifiutati);
        if (!f.apri()) return f.errore();
        f.scrivi("scaricato");
        return f.conferma() ? std::string() : f.errore();
    };
    for (const std::string& destinazione : {dir.file("fuori/vero.zip"), std::string("fuori/vero.zip"),
                                           dir.file("fuori/nuovo.zip"), dir.file("fuori/tubo")}) {
        fs::remove(dir.file("p.zip"));
        fs::create_symlink(destinazione, dir.file("p.zip"));
        EXPECT_EQ(scarica(dir.file("p.zip")), "Accesso negato al percorso/file") << destinazione;
        EXPECT_TRUE(fs::is_symlink(dir.file("p.zip"))) << destinazione;
        EXPECT_EQ(dir.voci(), 2) << destinazione << ": a temporary file was left behind";
    }
    EXPECT_EQ(LeggiTutto(dir.file("fuori/vero.zip")), "di un altro");
    EXPECT_FALSE(fs::exists(dir.file("fuori/nuovo.zip")));
    EXPECT_EQ(fs::status(dir.file("fuori/tubo")).type(), fs::file_type::fifo);
    fs::remove(dir.file("p.zip"));
    ASSERT_EQ(::mkfifo(dir.file("p.zip").c_str(), 0600), 0);
    EXPECT_EQ(scarica(dir.file("p.zip")), "Accesso negato al percorso/file");
    fs::remove(dir.file("p.zip"));
    ScriviTutto(dir.file("p.zip"), "vecchio");
    EXPECT_EQ(scarica(dir.file("p.zip")), "");
    EXPECT_EQ(LeggiTutto(dir.file("p.zip")), "scaricato");
}

TEST(ScritturaSicura, AReadOnlyFileIsNotReplaced) {
    CartellaProva dir;
    ScriviTutto(dir.file("sola.qsy"), "vecchio");
    ::chmod(dir.file("sola.qsy").c_str(), 0444);
    fs::create_symlink("sola.qsy", dir.file("link.qsy"));
    for (const char* nome : {"sola.qsy", "link.qsy"}) {
        EXPECT_EQ(salva(dir.file(nome), "nuovo"), "Accesso negato al percorso/file") << nome;
        EXPECT_EQ(LeggiTutto(dir.file("sola.qsy")), "vecchio") << nome;
        EXPECT_EQ(dir.voci(), 2) << nome << ": a temporary file was left behind";
    }
    // Writable again, it is replaced and keeps its permissions.
    ::chmod(dir.file("sola.qsy").c_str(), 0640);
    EXPECT_EQ(salva(dir.file("sola.qsy"), "nuovo"), "");
    EXPECT_EQ(LeggiTutto(dir.file("sola.qsy")), "nuovo");
    struct stat st {};
    ::stat(dir.file("sola.qsy").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(ScritturaSicura, ANamedPipeOrASocketIsNotReplaced) {
    CartellaProva dir;
    ASSERT_EQ(::mkfifo(dir.file("tubo.qsy").c_str(), 0600), 0);
    fs::create_symlink("tubo.qsy", dir.file("link.qsy"));
    const int presa = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(presa, 0);
    sockaddr_un indirizzo {};
    indirizzo.sun_family = AF_UNIX;
    const std::string percorsoPresa = dir.file("presa.qsy");
    ASSERT_LT(percorsoPresa.size(), sizeof indirizzo.sun_path);
    std::strcpy(indirizzo.sun_path, percorsoPresa.c_str());
    ASSERT_EQ(::bind(presa, reinterpret_cast<sockaddr*>(&indirizzo), sizeof indirizzo), 0);
    for (const char* nome : {"tubo.qsy", "link.qsy", "presa.qsy"}) {
        EXPECT_EQ(salva(dir.file(nome), "nuovo"), "Accesso negato al percorso/file") << nome;
        EXPECT_EQ(dir.voci(), 3) << nome << ": a temporary file was left behind";
    }
    EXPECT_EQ(fs::status(dir.file("tubo.qsy")).type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_symlink(dir.file("link.qsy")));
    EXPECT_EQ(fs::status(dir.file("presa.qsy")).type(), fs::file_type::socket);
    ::close(presa);
}

TEST(ScritturaSicura, AnyNameTheFolderTakesSaves) {
    const long massimo = ::pathconf(fs::temp_directory_path().c_str(), _PC_NAME_MAX);
    ASSERT_EQ(massimo, 255) << "the cases are written for folders taking names of 255 bytes";
    // Names whose temporary file, with about 20 bytes more, would pass the limit; "è" is two bytes.
    std::string accentato;
    while (accentato.size() < 250) accentato += "\xc3\xa8";
    const std::string nomi[] = {std::string(230, 'a') + ".qsy", std::string(232, 'b') + ".qsy",
                                std::string(246, 'c') + ".qsy", std::string(251, 'd') + ".qsy", accentato + ".qsy",
                                accentato.substr(0, 249) + "x.qsy"};
    for (const auto& nome : nomi) {
        ASSERT_LE(nome.size(), 255u);
        CartellaProva dir;
        EXPECT_EQ(salva(dir.file(nome), "primo"), "") << nome.size();
        EXPECT_EQ(salva(dir.file(nome), "secondo"), "") << nome.size();
        EXPECT_EQ(LeggiTutto(dir.file(nome)), "secondo") << nome.size();
        EXPECT_EQ(dir.voci(), 1) << nome.size() << ": a temporary file was left behind";
    }
    // A name the folder does not take is still refused with its message.
    CartellaProva dir;
    EXPECT_EQ(salva(dir.file(std::string(252, 'e') + ".qsy"), "x"), "Nome di file troppo lungo");
    EXPECT_EQ(dir.voci(), 0);
}

namespace {

// Leaves in `percorso`'s folder the temporary file of a save killed half-way through.
void salvataggioUcciso(const std::string& percorso) {
    const pid_t figlio = ::fork();
    if (figlio == 0) {
        ScritturaSicura f(percorso);
        if (f.apri()) f.scrivi(std::string_view("mezzo file"));
        ::_exit(0);  // no destructor: the file stays, as after a kill
    }
    int stato = 0;
    ::waitpid(figlio, &stato, 0);
}

// Dates the last write of `percorso` `secondi` seconds back.
void invecchia(const std::string& percorso, std::int64_t secondi) {
    const timespec t{static_cast<time_t>(::time(nullptr) - secondi), 0};
    const timespec tempi[2] = {t, t};
    ASSERT_EQ(::utimensat(AT_FDCWD, percorso.c_str(), tempi, AT_SYMLINK_NOFOLLOW), 0) << percorso;
}

std::vector<std::string> voci(const std::string& cartella) {
    std::vector<std::string> nomi;
    for (const auto& v : fs::directory_iterator(cartella)) nomi.push_back(v.path().filename().string());
    std::sort(nomi.begin(), nomi.end());
    return nomi;
}

} // namespace

TEST(ScritturaSicura, ASaveRemovesOnlyItsTargetsOwnStaleTemporaryFiles) {
    const std::string lungo = std::string(240, 'l') + ".qsy", lungoAltro = std::string(240, 'l') + ".qsz";
    for (const std::string& bersaglio : {std::string("b.qsy"), lungo}) {
        const std::string altro = bersaglio == lungo ? lungoAltro : std::string("a.qsy");
        CartellaProva dir;
        const std::string cartella = fs::path(dir.file("x")).parent_path().string();
        // Saves of the target and of another file killed half-way, each leaving its temporary file.
        salvataggioUcciso(dir.file(bersaglio));
        const std::vector<std::string> suoi = voci(cartella);
        ASSERT_EQ(suoi.size(), 1u);
        salvataggioUcciso(dir.file(altro));
        // Written a moment ago, whatever process made it (one in another process namespace, or on
        // another machine sharing the folder, may be saving right now): it stays.
        EXPECT_EQ(salva(dir.file(bersaglio), "primo"), "") << bersaglio.size();
        EXPECT_EQ(voci(cartella).size(), 3u);

        // Left alone for longer than a save takes: the target's own goes, another file's stays.
        for (const auto& nome : voci(cartella)) invecchia(dir.file(nome), EtaTemporaneoAbbandonato + 60);
        // Not a save's temporary file of the target, however old: they stay.
        const std::string testa = suoi[0].substr(0, suoi[0].find_last_of('.', suoi[0].size() - 5));
        const std::string estranei[] = {testa + ".tmp", testa + ".12-.tmp", testa + ".x-5.tmp", testa + ".1-5.tmp.bak",
                                        testa.substr(1) + ".1-5.tmp", testa + "x.1-5.tmp"};
        for (const auto& n : estranei) {
            ScriviTutto(dir.file(n), "altro");
            invecchia(dir.file(n), EtaTemporaneoAbbandonato + 60);
        }
        fs::create_directory(dir.file(testa + ".1-9.tmp"));
        invecchia(dir.file(testa + ".1-9.tmp"), EtaTemporaneoAbbandonato + 60);
        const std::vector<std::string> prima = voci(cartella);

        EXPECT_EQ(salva(dir.file(bersaglio), "secondo"), "") << bersaglio.size();
        std::vector<std::string> attese;
        for (const auto& n : prima)
            if (n != suoi[0]) attese.push_back(n);
        EXPECT_EQ(voci(cartella), attese) << bersaglio.size();
        EXPECT_EQ(LeggiTutto(dir.file(bersaglio)), "secondo");
    }
}

TEST(LetturaRighe, OnlyARegularFileIsOpenedAndNothingWaits) {
    CartellaProva dir;
    ASSERT_EQ(::mkfifo(dir.file("x.qsy").c_str(), 0600), 0);
    fs::create_symlink("x.qsy", dir.file("link.qsy"));
    fs::create_directory(dir.file("cartella.qsy"));
    struct Caso { std::string percorso; std::string errore; };
    const Caso casi[] = {
        {dir.file("x.qsy"), "Il percorso non indica un file"},
        {dir.file("link.qsy"), "Il percorso non indica un file"},
        {"/dev/null", "Il percorso non indica un file"},
        {dir.file("cartella.qsy"), "Il percorso indica una cartella, non un file"},
        {dir.file("manca.qsy"), "Percorso non trovato"},
    };
    for (const auto& c : casi) {
        LetturaRighe f;
        EXPECT_FALSE(f.apri(c.percorso)) << c.percorso;
        EXPECT_EQ(f.errore(), c.errore) << c.percorso;
    }
    // A regular file reads as usual after the opening without waiting.
    ScriviTutto(dir.file("a.txt"), "uno\r\ndue\r\n");
    LetturaRighe f;
    ASSERT_TRUE(f.apri(dir.file("a.txt")));
    std::string_view r;
    ASSERT_TRUE(f.riga(r, true));
    EXPECT_EQ(r, "uno");
    ASSERT_TRUE(f.riga(r, true));
    EXPECT_EQ(r, "due");
    EXPECT_FALSE(f.riga(r, true));
    EXPECT_TRUE(f.errore().empty());
}

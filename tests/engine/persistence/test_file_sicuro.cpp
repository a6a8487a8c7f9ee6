#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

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

// The id of a process that has ended.
pid_t processoFinito() {
    const pid_t figlio = ::fork();
    if (figlio == 0) ::_exit(0);
    int stato = 0;
    ::waitpid(figlio, &stato, 0);
    return figlio;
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

TEST(ScritturaSicura, TemporaryFilesOfEndedSavesAreRemovedByTheNextSaveInTheFolder) {
    CartellaProva dir;
    const std::string morto = std::to_string(processoFinito());
    const std::string vivo = std::to_string(::getppid() > 1 ? ::getppid() : 1);
    const std::string mio = std::to_string(::getpid());
    // Left by saves killed half-way, whatever file they were saving.
    const std::string abbandonati[] = {".a.qsy." + morto + "-123456.tmp", ".altro.mtr." + morto + "-7.tmp"};
    // Not the program's, or of a process still running: they stay.
    const std::string altri[] = {".a.qsy." + vivo + "-5.tmp", ".a.qsy." + mio + "-5.tmp", ".a.qsy.tmp",
                                 "a.qsy." + morto + "-5.tmp", ".a.qsy." + morto + "-5.tmp.bak", ".a.qsy.x-5.tmp",
                                 "." + morto + "-5.tmp"};
    for (const auto& n : abbandonati) ScriviTutto(dir.file(n), "mezzo file");
    for (const auto& n : altri) ScriviTutto(dir.file(n), "altro");
    fs::create_directory(dir.file(".cartella.qsy." + morto + "-9.tmp"));
    EXPECT_EQ(salva(dir.file("b.qsy"), "nuovo"), "");
    for (const auto& n : abbandonati) EXPECT_FALSE(fs::exists(dir.file(n))) << n;
    for (const auto& n : altri) EXPECT_TRUE(fs::exists(dir.file(n))) << n;
    EXPECT_TRUE(fs::exists(dir.file(".cartella.qsy." + morto + "-9.tmp")));
    EXPECT_EQ(LeggiTutto(dir.file("b.qsy")), "nuovo");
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

#pragma once
// A compact table of lottery columns: one byte per number, `righe` numbers per column
// (6 for plain columns, 7 for merged ones), columns addressed 1..capacita(), rows 1..righe().
// Growing keeps the existing columns in place; shrinking drops those above the new capacity.
#include <cstddef>
#include <cstdint>

namespace quintora {

class TabellaColonne {
public:
    explicit TabellaColonne(int righe = 6) : righe_(righe) {}
    ~TabellaColonne();
    TabellaColonne(const TabellaColonne& altra);
    TabellaColonne& operator=(const TabellaColonne& altra);
    TabellaColonne(TabellaColonne&& altra) noexcept;
    TabellaColonne& operator=(TabellaColonne&& altra) noexcept;

    int righe() const { return righe_; }
    std::int32_t capacita() const { return capacita_; }
    bool vuota() const { return capacita_ == 0; }

    // Sets the capacity, keeping the columns that still fit; new columns are zero.
    // Returns false (and leaves the table as it was) when the memory can't be had.
    bool dimensiona(std::int32_t capacita);
    // Capacity 0 with the given number of rows.
    void svuota(int righe);
    void svuota() { svuota(righe_); }

    // 1-based access: riga 1..righe(), colonna 1..capacita(). Row 0 carries nothing and reads 0.
    int operator()(int riga, std::int32_t colonna) const {
        return riga == 0 ? 0 : dati_[indice(riga, colonna)];
    }
    void imposta(int riga, std::int32_t colonna, int valore) {
        dati_[indice(riga, colonna)] = static_cast<std::uint8_t>(valore);
    }
    // The numbers of column c, rows 1..righe() at [0..righe()-1].
    const std::uint8_t* colonna(std::int32_t c) const { return dati_ + static_cast<std::size_t>(c - 1) * righe_; }
    std::uint8_t* colonna(std::int32_t c) { return dati_ + static_cast<std::size_t>(c - 1) * righe_; }
    const std::uint8_t* dati() const { return dati_; }

    std::size_t byteUsati() const { return static_cast<std::size_t>(capacita_) * righe_; }

private:
    std::size_t indice(int riga, std::int32_t colonna) const {
        return static_cast<std::size_t>(colonna - 1) * righe_ + static_cast<std::size_t>(riga - 1);
    }
    int righe_;
    std::int32_t capacita_ = 0;
    std::uint8_t* dati_ = nullptr;
};

} // namespace quintora

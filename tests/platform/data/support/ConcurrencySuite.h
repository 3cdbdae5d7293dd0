// Several stations on one database, each a thread with its own connection: a row changed by another
// station since this one read it is never overwritten nor deleted (error 89), and auto-numbering
// under contention hands out every number once without failing.
#pragma once

#include <atomic>
#include <set>
#include <thread>

#include "platform/core/Text1252.h"
#include "platform/core/Threads.h"
#include "platform/data/View.h"
#include "tests/platform/data/support/EngineFixture.h"

namespace datatest {

template <typename B>
class EngineConcurrency : public EngineTest<B> {
protected:
    // Another station reads parent `code` and writes a new name, through its own objects.
    void otherStationRenames(const std::string& code, const std::string& name) {
        std::thread other([&] {
            data::ThreadTables tables;
            data::Relate(TPadre).Open();
            auto& Q = data::record(TPadre);
            Q.CODIGO = code;
            EXPECT_EQ(0, data::Access(TPadre).FetchQuiet(0));
            Q.NOMBRE = name;
            EXPECT_EQ(0, data::Access(TPadre).Update());
            data::Relate(TPadre).Close();
        });
        other.join();
    }
    // The parent as stored now.
    data::Bytes stored(const std::string& code) {
        auto& f = this->opened(TPadre);
        const data::Bytes keep(f.record(), f.record() + f.size());
        f.clear();
        data::record(TPadre).CODIGO = code;
        data::Bytes out;
        if (f.get(0) == 0) out.assign(f.record(), f.record() + f.size());
        std::memcpy(f.record(), keep.data(), keep.size());
        return out;
    }
    std::string storedName(const std::string& code) {
        const auto rec = stored(code);
        return rec.empty() ? std::string("(none)") : core::toUtf8(data::fieldText(TPadre.decl().field(2), rec.data()));
    }
};
TYPED_TEST_SUITE_P(EngineConcurrency);

TYPED_TEST_P(EngineConcurrency, AnUpdateNeverOverwritesAnotherStationsChange) {
    this->opened(TPadre);
    this->addPadre("C1", "original");
    this->addPadre("C2", "original");
    data::file(TPadre).close();
    auto& A = data::Access(TPadre);
    auto& P = data::record(TPadre);
    ASSERT_EQ(0, data::Relate(TPadre).Open());
    struct Case {
        const char* what;
        std::function<int()> write;
    };
    // the access object's update and the relation object's update alike
    const std::vector<Case> cases = {{"C1", [&] { return A.Update(); }}, {"C2", [&] { return data::Relate(TPadre).Update(); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        this->messages->shown.clear();
        data::file(TPadre).clear();
        P.CODIGO = c.what;
        ASSERT_EQ(0, A.FetchQuiet(0));  // this station reads the row ...
        this->otherStationRenames(c.what, "de la otra estación");
        P.LIMITE = 50;  // ... and writes it back whole
        EXPECT_EQ(5, c.write());
        EXPECT_EQ(core::RecordChangedErr, core::errors().lastErrorCode());
        EXPECT_EQ("de la otra estación", this->storedName(c.what)) << "the other station's change is kept";
        EXPECT_EQ(10, data::fieldDecimal(TPadre.decl().field(4), this->stored(c.what).data()).toInt())
            << "nothing of this station's write";
        // read again, the write goes through
        data::file(TPadre).clear();
        P.CODIGO = c.what;
        ASSERT_EQ(0, A.FetchQuiet(0));
        P.LIMITE = 50;
        EXPECT_EQ(0, c.write()) << this->messages->last();
        EXPECT_EQ(50, data::fieldDecimal(TPadre.decl().field(4), this->stored(c.what).data()).toInt());
    }
    ASSERT_FALSE(this->messages->shown.empty());
    EXPECT_EQ("Registro modificado", this->messages->shown.front().caption) << this->messages->last();
    // in Spanish, naming the table by what the people call it, never its name in the database
    EXPECT_EQ("Otra estación modificó este registro después de que se leyó.\nTabla: padres",
              this->messages->shown.front().text);
    data::Relate(TPadre).Close();
}

TYPED_TEST_P(EngineConcurrency, AFormsWholeRowWriteFromABrowseIsRefusedWhenTheRowChanged) {
    this->opened(TPadre);
    this->addPadre("F1", "original");
    data::file(TPadre).close();
    ASSERT_EQ(0, data::Relate(TPadre).Open());
    auto& A = data::Access(TPadre);
    std::vector<data::ViewRow> page;
    {
        data::View view(A);
        view.setOrder(0);
        page = view.page(nullptr, 10);
        ASSERT_EQ(1u, page.size());
        view.load(page[0]);  // the form takes the row the browse shows
    }
    this->otherStationRenames("F1", "cambiado");
    data::record(TPadre).NOMBRE = "del formulario";
    EXPECT_EQ(5, A.Update());
    EXPECT_EQ("cambiado", this->storedName("F1"));
    data::Relate(TPadre).Close();
}

TYPED_TEST_P(EngineConcurrency, ADeleteOfARowChangedMeanwhileDeletesNothing) {
    this->opened(TPadre);
    this->addPadre("D1", "original");
    this->addPadre("D2", "original");
    data::file(TPadre).close();
    auto& A = data::Access(TPadre);
    auto& P = data::record(TPadre);
    ASSERT_EQ(0, data::Relate(TPadre).Open());
    P.CODIGO = "D1";
    ASSERT_EQ(0, A.FetchQuiet(0));
    this->otherStationRenames("D1", "cambiado");
    EXPECT_EQ(5, A.DeleteRecord(false));
    EXPECT_EQ(core::RecordChangedErr, core::errors().lastErrorCode());
    EXPECT_EQ("cambiado", this->storedName("D1"));

    data::file(TPadre).clear();
    P.CODIGO = "D2";
    ASSERT_EQ(0, A.FetchQuiet(0));
    this->otherStationRenames("D2", "cambiado");
    this->messages->answers = {2};  // not again, were it asked
    EXPECT_EQ(5, data::Relate(TPadre).Delete(false));
    EXPECT_EQ("cambiado", this->storedName("D2"));
    data::Relate(TPadre).Close();

    // The access object and the relation object say it alike, as an update's is said: in the
    // program's language, and without offering to try again what would be refused again.
    ASSERT_EQ(2u, this->messages->shown.size());
    for (const auto& m : this->messages->shown) {
        EXPECT_EQ("Registro modificado", m.caption);
        EXPECT_EQ("Otra estación modificó este registro después de que se leyó.\nTabla: padres", m.text);
    }
}

TYPED_TEST_P(EngineConcurrency, EightStationsNumberingAtOnceNeverFail) {
    this->opened(TNumerada);
    data::file(TNumerada).close();
    constexpr int kStations = 8, kEach = 12;
    std::atomic<int> failures{0};
    std::vector<std::thread> stations;
    for (int s = 0; s < kStations; ++s) {
        stations.emplace_back([&, s] {
            data::ThreadTables tables;
            data::Relate(TNumerada).Open();
            auto& A = data::Access(TNumerada);
            for (int i = 0; i < kEach; ++i) {
                if (A.PrimeRecord() != 0) {
                    ++failures;
                    continue;
                }
                data::record(TNumerada).TEXTO = "estación " + std::to_string(s);
                if (A.Insert() != 0) ++failures;
            }
            data::Relate(TNumerada).Close();
        });
    }
    for (auto& t : stations) t.join();
    EXPECT_EQ(0, failures.load());
    for (const auto& m : this->messages->shown) ADD_FAILURE() << m.caption << ": " << m.text;
    // every number once, from 1 on
    auto& f = this->opened(TNumerada);
    std::set<long> numbers;
    f.set(0);
    while (f.next() == 0) numbers.insert(data::record(TNumerada).NUMERO.get());
    EXPECT_EQ(static_cast<std::size_t>(kStations * kEach), numbers.size());
    EXPECT_EQ(1, *numbers.begin());
    EXPECT_EQ(kStations * kEach, *numbers.rbegin());
}

REGISTER_TYPED_TEST_SUITE_P(EngineConcurrency, AnUpdateNeverOverwritesAnotherStationsChange,
                            AFormsWholeRowWriteFromABrowseIsRefusedWhenTheRowChanged,
                            ADeleteOfARowChangedMeanwhileDeletesNothing, EightStationsNumberingAtOnceNeverFail);

}  // namespace datatest

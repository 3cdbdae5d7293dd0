// The access object of a table (one per table and thread): opens the table lazily and creates it
// when missing, primes new records with their initial values and auto-numbers, checks the field
// rules before every write, and reads and writes through the table's file with the runtime's
// messages and levels (0 benign, 3 fatal, 5 notify). TableAccessClass is the per-table class,
// driven by the declaration; FileManager is the generic behaviour it builds on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ErrorManager.h"
#include "platform/data/File.h"

namespace data {

// Use types of PrepareUse: 5 completes the set-up; any other uses the table (opening it for real).
inline constexpr int UseTypeUses = 2;
inline constexpr int UseTypeInitialize = 5;

struct RegisteredKey {
    int key = 0;  // index in the declaration
    std::string description;
    bool autoNumber = false;
    bool duplicates = false;
    bool nocase = false;
    struct Component {
        int field = 0;
        bool descending = false;
        std::string order;  // "CODZON", or "UPPER(CODZON)" for a string of a case-insensitive key
    };
    std::vector<Component> components;
};

class FileManager {
public:
    explicit FileManager(File& file);
    virtual ~FileManager();
    FileManager(const FileManager&) = delete;
    FileManager& operator=(const FileManager&) = delete;

    // --- overridable steps (the per-table class supplies them from the declaration)
    virtual void Init();
    virtual void Kill();
    virtual void PrimeFields();
    virtual int PrepareUse(int useType = UseTypeUses);
    virtual int ValidateFieldCheck(int field, bool report);

    // --- opening: counted; the table is opened for real on first use
    int Open();
    int Close();
    int openCount() const { return opened_; }
    bool isOpenForReal() const { return file_.isOpen(); }

    // --- new records
    int PrimeRecord(bool keep = false);
    // Numbers the auto-numbered keys and adds the record at once (reporting form asks to retry).
    int PrimeAutoInc(bool report = true);
    // Removes a record that priming added when the form that primed it is cancelled. A quiet insert
    // that fails does it itself: the process that inserts quietly gives up on the record.
    int CancelAutoInc();

    // --- field rules: 0 valid, 5 broken
    int ValidateField(int field);        // no message
    int ValidateFieldReport(int field);  // shows the rule's message
    int ValidateFields(int first, int last, int& failedField);
    int ValidateRecord(int& failedField);
    int ValidateRecord();

    // --- reading
    int Fetch(int key);       // message 1 when not found
    int FetchQuiet(int key);  // 0 found, 5 not
    int Fetch(std::string_view keyName) { return Fetch(keyIndex(keyName)); }
    int FetchQuiet(std::string_view keyName) { return FetchQuiet(keyIndex(keyName)); }
    int Next();      // 0, 5 past the end, 3 on a read error
    int Previous();
    bool GetEOF() const { return eof_; }
    // Positions the file in a key's order (key -1: record order), from the start or the buffer's values.
    int SetOrder(int key);
    int SetOrderFrom(int key);

    // --- writing: the rules are checked first (a broken rule shows its message and gives 5)
    int Insert();
    int InsertQuiet();  // a duplicate key or other failure gives 5 without a message
    int Update();
    int UpdateQuiet();
    // Deletes the current record (with ask: confirms first); no relation is followed.
    int DeleteRecord(bool ask = false);
    // Says why a change of this table's record failed, its error code `rc` set with the error
    // manager: a duplicate key, another station's change, or any other failure. Gives 5.
    int ThrowUpdateFailure(int rc);

    Bytes SaveBuffer() const;
    void RestoreBuffer(const Bytes& saved);

    File& file() { return file_; }
    const TableDecl& decl() const { return file_.decl(); }
    core::ErrorManager& errors() { return *errors_; }
    const std::vector<RegisteredKey>& keys() const { return keys_; }
    int primaryKey() const { return primary_; }
    bool hasAutoInc() const { return hasAutoInc_; }
    bool initialized() const { return initialized_; }
    bool killed() const { return killed_; }
    int keyIndex(std::string_view name) const { return decl().keyIndex(name); }
    // The name messages give the table: what the people using the programs call it (its title, in
    // the program's language; a TopSpeed file adds its path), else its physical name, else its label.
    std::string messageName() const;

    // settings of the set-up (CREATE, LOCKRECOVER)
    bool create = true;
    int lockRecover = 10;

protected:
    // The set-up of the base: key and field lists, defaults; marks the object initialised.
    void InitFile(core::ErrorManager& errors);
    void AddKey(int key, std::string description, bool autoNumber);
    int OpenForReal();
    int insertWith(bool report);
    int insertRecord(bool report);
    int updateWith(bool report);
    int read(bool backward);  // NEXT or PREVIOUS with their levels
    bool autoNumber(int key, std::int64_t& next, bool& readError);

    File& file_;
    core::ErrorManager* errors_ = nullptr;
    std::string label_;
    std::vector<RegisteredKey> keys_;
    int primary_ = -1;
    bool hasAutoInc_ = false;
    bool initialized_ = false;
    bool inUseFile_ = false;
    bool killed_ = false;
    int opened_ = 0;
    bool implicitOpen_ = false;
    bool eof_ = false;
    // the record priming added (its number is taken); the insert of it writes it back, and a
    // reporting insert that fails keeps it for the form to try again
    bool primedAdded_ = false;
    std::int64_t primedRow_ = 0;
    Bytes primedImage_;  // the record as priming added it
};

// The per-table access object, bound to its declaration: initial values, rules and keys come from
// it. Init sets the thread's Access reference, Kill clears it.
class TableAccessClass : public FileManager {
public:
    TableAccessClass(File& file, FileManager** accessRef);
    void Init() override;
    void Kill() override;
    void PrimeFields() override;
    int PrepareUse(int useType = UseTypeUses) override;
    int ValidateFieldCheck(int field, bool report) override;

private:
    int checkList(const RuleDecl& r, bool report);
    int checkRange(const RuleDecl& r, bool report);
    int checkExists(const RuleDecl& r, bool report);
    std::string fieldText(const RuleDecl& r) const;

    FileManager** accessRef_;
};

}  // namespace data

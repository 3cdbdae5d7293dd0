// The relation object of a table (one per table and thread): opens the table together with the
// tables related to it and closes what it opened, and carries a change of a parent's linking fields,
// or its deletion, into its children as each relation's update and delete modes say (none, clear,
// restrict, cascade), inside a transaction. Restrictions are checked before anything is written.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/data/FileManager.h"

namespace data {

namespace sql {
class LinkedRows;
class SqlTable;
}  // namespace sql

class RelationManager {
public:
    struct Relation {
        RelationManager* other = nullptr;
        bool keyed = false;
        RelMode update = RelMode::None;
        RelMode del = RelMode::None;
        int otherKey = -1;
        std::vector<std::pair<int, int>> links;  // field of this table, field of the other
        int opensOnBehalf = 0;                   // opens of the other table this entry made
    };

    RelationManager();
    virtual ~RelationManager();
    RelationManager(const RelationManager&) = delete;
    RelationManager& operator=(const RelationManager&) = delete;

    void Init(FileManager& access, bool useLogout);
    virtual void Kill();
    virtual void AddRelationsDeferred();

    void AddRelation(RelationManager& other);  // plain: opened and closed together
    void AddRelation(RelationManager& other, RelMode update, RelMode del, int otherKey);
    void AddRelationLink(int thisField, int otherField);  // to the last keyed relation

    int Open();
    int Close();
    void SetOpenRelated() { forcingOpen_ = true; }
    void SetQuickScan(bool on);
    // Writes the current record, carrying link changes into the children. 0, or 5 when refused.
    int Update();
    // Deletes the current record and handles its children (ask: confirm first). 0, or 5.
    int Delete(bool ask = true);
    // Opens for real every table a delete of this table's records reaches (made when missing), as
    // Delete does before its own transaction. A caller that deletes inside a transaction of its own
    // calls it before beginning that transaction: on MariaDB, making a table commits the
    // transaction under way. The relation must be open. 0, or 5 (the failure shown).
    int PrepareDelete();

    FileManager& Me() { return *me_; }
    const std::vector<Relation>& relations() const { return relations_; }
    bool relationsRegistered() const { return deferredDone_; }
    bool useLogout = true;
    int logoutTimeout = 2;
    bool useLogoutOnInsert = false;

    // Whether a keyed relation carries cascades and clears into its children: its links must select
    // the children of one parent only (they cover a unique key of this table).
    bool walks(const Relation& r) const;
    // Whether a keyed relation's restrict holds: on whatever links it has, even links that could
    // reach another parent's children (it may refuse more, and never loses a row). A relation
    // without links only opens and closes the tables together.
    bool restricts(const Relation& r) const { return r.keyed && r.other && !r.links.empty(); }

protected:
    void registerRelations();
    int open(bool recursive, bool forced);
    void close(bool recursive);

    // What a delete reaches, table by table, the deepest first: children deleted by joins from the
    // deleted record (cascade), or read to be written one by one (clear).
    struct DeleteStep {
        RelationManager* table = nullptr;
        const Relation* via = nullptr;
        RelMode mode = RelMode::None;
        std::vector<sql::LinkedRows> reached;
        std::vector<DriverRow> rows;
    };

    // The transaction of an update or delete, when the relation object uses one: 0 with
    // `inTransaction` telling whether one was started (a driver without transactions switches them
    // off), or the level of message 27 already shown.
    int beginWalk(bool& inTransaction);
    // refusal checks, before any write
    RelationManager* refusesUpdate(const unsigned char* oldRec, const unsigned char* newRec, int depth);
    // Gathers what deleting `rows` of this table reaches, checking the restrictions on the way, as
    // sets told to the database; the table that refuses, or null.
    RelationManager* planDelete(const std::vector<sql::LinkedRows>& rows, int depth, std::vector<DeleteStep>& plan);
    // The rows of the other table of a relation linked to `parents`: joins where the database can
    // compare the links itself, else read through the child's key.
    std::vector<sql::LinkedRows> linkedSets(const Relation& r, const std::vector<sql::LinkedRows>& parents);
    // Whether a delete of this table's records goes on into tables of its own.
    bool deleteReachesFurther();
    // Opens for real every table a delete's walk may read, before its transaction starts (creating a
    // missing table inside a transaction would end it on MariaDB). False when one cannot be opened.
    bool prepareDeleteWalk(int depth);
    // the writes of a walk; false on a failure (error code in the file of `failed`, the table whose
    // write failed)
    bool writeUpdate(int depth, RelationManager*& failed);
    bool runDelete(std::vector<DeleteStep>& plan);
    // The children of parent records through a relation (at most `limit` when > 0), read through the
    // child's key in few reads.
    std::vector<DriverRow> linkedRows(const Relation& r, const std::vector<DriverRow>& parents, std::size_t limit);
    std::vector<DriverRow> children(const Relation& r, const unsigned char* parentRec);
    bool linksChanged(const Relation& r, const unsigned char* oldRec, const unsigned char* newRec) const;

    FileManager* me_ = nullptr;
    std::uint64_t lastTouched_ = 0;
    bool forcingOpen_ = false;
    bool deferredDone_ = false;
    std::vector<Relation> relations_;
};

// The per-table relation object: registers the relations of its declaration by label.
class TableRelateClass : public RelationManager {
public:
    TableRelateClass(TableAccessClass& access, RelationManager** relateRef);
    void Init();  // the access object's Init, then the relation manager's with transactions on
    void Kill() override;
    void AddRelationsDeferred() override;

private:
    TableAccessClass& access_;
    RelationManager** relateRef_;
};

}  // namespace data

// The base of a form of one record: it takes its mode from the request (insert, change,
// delete, view), titles the window by it, primes a new record for an insert, and on its OK
// button accepts every control and then saves through the table's file objects, staying
// open when the save is refused (a duplicate key, for instance). Cancel leaves the table as it was.
// A record shown to be viewed or deleted is shown read-only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/ui/WindowManager.h"

namespace ui {

// What a form saves through: the table's relation and access objects. Each operation reports
// its own messages (duplicate key, restrict, confirmation) and returns a level.
class FormFile {
public:
    virtual ~FormFile() = default;
    // A new record with the table's initial values in the buffer.
    virtual void prime() = 0;
    virtual int insert() = 0;
    virtual int update() = 0;
    // Deletes the record in the buffer; asks the user first when `ask`.
    virtual int remove(bool ask) = 0;
};

class FormManager : public WindowManager {
public:
    FormManager(FormFile& file, std::string title = {}, int width = 0, int height = 0);

    // Window titles by mode (an empty text leaves the declared title).
    void titles(std::string insert, std::string change, std::string remove, std::string view);
    // Insert keeps the form open: each OK adds a record and primes the next.
    void batchInsert(bool on = true) { batchInsert_ = on; }
    // Delete asks for confirmation when OK is pressed (the class library's question).
    void confirmDelete(bool on) { confirmDelete_ = on; }
    // Field history: Ctrl+' in one of these controls puts back the value it had in the last
    // record this form saved.
    void history(std::vector<ControlRef> controls);

    int Init() override;
    int TakeWindowEvent() override;
    int TakeFieldEvent() override;
    int TakeCompleted() override;
    // Prepares the record for the request: a primed record for an insert.
    virtual void PrimeUpdate();

protected:
    FormFile& file;

private:
    void applyViewMode();
    void rememberHistory();
    std::string historyKey() const;

    std::string titles_[4];
    bool batchInsert_ = false;
    bool confirmDelete_ = true;
    std::vector<int> history_;
};

}  // namespace ui

// The error manager: numbered messages with the file, field and error filled in, the
// level each returns, questions, quiet mode, and procedure names kept per thread.
#include "platform/core/ErrorManager.h"

#include "platform/core/Threads.h"

#include <gtest/gtest.h>

#include <thread>

namespace core {
namespace {

class ErrorManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager.setSink([this](const Message& m) {
            shown.push_back(m);
            return answer;
        });
    }
    void TearDown() override { resetErrorTexts(); }

    ErrorManager manager;
    std::vector<Message> shown;
    int answer = 1;
};

TEST_F(ErrorManagerTest, RuleMessagesNameTheFieldAndTheAllowedValues) {
    manager.setField("Precio Menor");
    EXPECT_EQ(manager.ThrowMessage(Msg::FieldNotInList, "'1','2','3'"), Notify);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Value Error");
    EXPECT_EQ(shown[0].text, "The value of Precio Menor must be in the list : '1','2','3'.");
    EXPECT_EQ(shown[0].icon, Icon::Exclamation);
    EXPECT_EQ(shown[0].buttons, std::vector<std::string>{"&Aceptar"});

    manager.setField("Longitud de l\xC3\xADnea 01");
    EXPECT_EQ(manager.ThrowMessage(Msg::FieldOutOfRange, "2 .. 80"), Notify);
    EXPECT_EQ(shown[1].text, "The value of Longitud de l\xC3\xADnea 01 must be in range 2 .. 80.");
    manager.setField("C\xC3\xB3" "digo del Paciente");
    EXPECT_EQ(manager.ThrowMessage(Msg::FieldNotInFile, "ProCliML"), Notify);
    EXPECT_EQ(shown[2].text, "The value of C\xC3\xB3" "digo del Paciente must be found in the ProCliML file.");
}

TEST_F(ErrorManagerTest, FatalFileMessagesCarryTheErrorText) {
    for (const auto& [code, text] : spanishErrorTexts()) setErrorText(code, text);
    manager.setErrorCode(NoFileErr);
    EXPECT_EQ(manager.lastError(), "El archivo no existe");
    EXPECT_EQ(manager.ThrowFile(Msg::OpenFailed, "datos.CFPARAME"), Fatal);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "File Access Error");
    EXPECT_EQ(shown[0].text,
              "File datos.CFPARAME could not be opened.  Error: El archivo no existe (2).  Press OK to end this application");
    EXPECT_EQ(shown[0].icon, Icon::Hand);

    manager.setErrorCode(FileSystemErr, {}, "Access denied for user 'x'");
    EXPECT_EQ(manager.ThrowFile(Msg::CreateError, "datos.CFZONA"), Fatal);
    EXPECT_EQ(shown[1].text,
              "Error: (FileDriver: Error (90): Access denied for user 'x') creating datos.CFZONA.  Press OK to end this "
              "application");
}

TEST_F(ErrorManagerTest, ErrorTextsDefaultToEnglishUntilReplaced) {
    manager.setErrorCode(NoRecErr);
    EXPECT_EQ(manager.lastErrorCode(), 35);
    EXPECT_EQ(manager.lastError(), "Record Not Found");
    setErrorText(NoRecErr, "El registro no se encuentra");
    manager.setErrorCode(NoRecErr);
    EXPECT_EQ(manager.lastError(), "El registro no se encuentra");
    manager.setErrorCode(DupKeyErr, "duplicate entry");
    EXPECT_EQ(manager.lastError(), "duplicate entry");
    EXPECT_EQ(errorText(12345), "Error 12345");
}

TEST_F(ErrorManagerTest, QuestionsReturnTheAnswer) {
    answer = 1;
    EXPECT_EQ(manager.Throw(Msg::ConfirmDelete), Benign);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Confirm Delete");
    EXPECT_EQ(shown[0].icon, Icon::Question);
    EXPECT_EQ(shown[0].buttons, (std::vector<std::string>{"&Sí", "&No"}));
    answer = 2;
    EXPECT_EQ(manager.Throw(Msg::ConfirmDelete), Notify);
}

// Enter on a "Try Again?" question answers No: a failing operation is never repeated by a key held
// down; confirming a delete still answers Yes by default.
TEST_F(ErrorManagerTest, TryAgainQuestionsDefaultToNo) {
    manager.setSink([this](const Message& m) {
        shown.push_back(m);
        return m.defaultButton;
    });
    EXPECT_EQ(manager.Throw(Msg::RetryAutoInc), Notify);
    EXPECT_EQ(manager.Throw(Msg::RetryDelete), Notify);
    ASSERT_EQ(shown.size(), 2u);
    for (const auto& m : shown) EXPECT_EQ(m.defaultButton, 2) << m.caption;
    EXPECT_EQ(manager.Throw(Msg::ConfirmDelete), Benign);
    EXPECT_EQ(shown.back().defaultButton, 1);
}

TEST_F(ErrorManagerTest, BarsInTextsBecomeLineBreaks) {
    manager.setFile("Zonas");
    manager.setKey("Por C\xC3\xB3" "digo");
    manager.setErrorCode(DupKeyErr);
    manager.Throw(Msg::RetryAutoInc);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              "Attempts to automatically number this record have failed.\nFile: Zonas\nKey: Por C\xC3\xB3" "digo\n"
              "Error: Creates Duplicate Key (40).\nTry Again?");
}

TEST_F(ErrorManagerTest, ValuesAreShownAsTheyAre) {
    manager.setField("%File");
    manager.setFile("CFPARAME");
    manager.ThrowMessage(Msg::FieldNotInList, "50% %Field");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "The value of %File must be in the list : 50% %Field.");
}

TEST_F(ErrorManagerTest, SilentModeRecordsWithoutShowing) {
    manager.silent(true);
    EXPECT_TRUE(manager.isSilent());
    manager.setField("Tipo Consumo");
    EXPECT_EQ(manager.ThrowMessage(Msg::FieldNotInList, "'Por Monto','Por Veces'"), Notify);
    EXPECT_EQ(manager.Throw(Msg::ConfirmDelete), Notify) << "a silent question answers no";
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(manager.lastMessage(), "Are you sure you want to delete the highlighted record?");
    manager.silent(false);
    manager.Throw(Msg::RestrictDelete);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(ErrorManagerTest, WithoutASinkMessagesGoToStandardError) {
    ErrorManager plain;
    plain.setFile("CFZONA");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(plain.Throw(Msg::UseClosedFile), Fatal);
    const std::string out = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("File Usage Error: Attempt to use file (CFZONA) before it was opened"), std::string::npos) << out;
    Message m;
    m.text = "a|b";
    m.defaultButton = 2;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(plain.show(m), 2);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "a\nb\n");
}

TEST_F(ErrorManagerTest, ProcedureNamesAndErrorsArePerThread) {
    manager.setProcedureName("Main_Administrativo");
    manager.setProcedureName("UpdateParameML");
    manager.setErrorCode(NoRecErr);
    EXPECT_EQ(manager.procedureName(), "UpdateParameML");
    std::string otherName = "unset";
    int otherCode = -1;
    std::thread([&] {
        otherName = manager.procedureName();
        otherCode = manager.lastErrorCode();
        manager.setProcedureName("Login");
    }).join();
    EXPECT_EQ(otherName, "");
    EXPECT_EQ(otherCode, 0);
    EXPECT_EQ(manager.procedureName(), "UpdateParameML");
    manager.removeProcedureName();
    EXPECT_EQ(manager.procedureName(), "Main_Administrativo");
    manager.removeProcedureName();
    manager.removeProcedureName();  // one too many does no harm
    EXPECT_EQ(manager.procedureName(), "");
}

TEST_F(ErrorManagerTest, UnknownMessageNumbersStillSaySomething) {
    EXPECT_EQ(manager.Throw(9999), Notify);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Unexpected error (message 9999).");
}

TEST(ErrorManagerGlobal, OneManagerPerProgram) { EXPECT_EQ(&errors(), &errors()); }

TEST(Threads, MainThreadIsOneOthersCountOn) {
    EXPECT_EQ(threadNumber(), 1);
    int a = 0, b = 0, again = 0;
    std::thread([&] {
        a = threadNumber();
        again = threadNumber();
    }).join();
    std::thread([&] { b = threadNumber(); }).join();
    EXPECT_GT(a, 1);
    EXPECT_GT(b, 1);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, again);
}

}  // namespace
}  // namespace core

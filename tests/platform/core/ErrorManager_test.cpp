// The error manager: numbered messages with the file, field and error filled in, the
// level each returns, questions, quiet mode, and procedure names kept per thread.
#include "platform/core/ErrorManager.h"

#include "platform/core/Language.h"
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
    EXPECT_EQ(shown[0].caption, "Valor no válido");
    EXPECT_EQ(shown[0].text, "El valor de Precio Menor debe ser uno de la lista: '1','2','3'.");
    EXPECT_EQ(shown[0].icon, Icon::Exclamation);
    EXPECT_EQ(shown[0].buttons, std::vector<std::string>{"&Aceptar"});

    manager.setField("Longitud de l\xC3\xADnea 01");
    EXPECT_EQ(manager.ThrowMessage(Msg::FieldOutOfRange, "2 .. 80"), Notify);
    EXPECT_EQ(shown[1].text, "El valor de Longitud de l\xC3\xADnea 01 debe estar en el rango 2 .. 80.");
    manager.setField("C\xC3\xB3" "digo del Paciente");
    EXPECT_EQ(manager.ThrowMessage(Msg::FieldNotInFile, "clientes y proveedores"), Notify);
    EXPECT_EQ(shown[2].text, "El valor de C\xC3\xB3" "digo del Paciente debe existir en la tabla de clientes y proveedores.");
}

TEST_F(ErrorManagerTest, FatalFileMessagesCarryTheErrorText) {
    manager.setErrorCode(NoFileErr);
    EXPECT_EQ(manager.lastError(), "El archivo no existe");
    EXPECT_EQ(manager.ThrowFile(Msg::OpenFailed, "parámetros de la empresa"), Fatal);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Error de acceso a una tabla");
    EXPECT_EQ(shown[0].text,
              "No se pudo abrir la tabla de parámetros de la empresa.  Error: El archivo no existe (2).  Pulse Aceptar "
              "para terminar el programa.");
    EXPECT_EQ(shown[0].icon, Icon::Hand);

    manager.setErrorCode(FileSystemErr, {}, "Access denied for user 'x'");
    EXPECT_EQ(manager.ThrowFile(Msg::CreateError, "zonas"), Fatal);
    EXPECT_EQ(shown[1].text,
              "Error: (FileDriver: Error (90): Access denied for user 'x') al crear la tabla de zonas.  Pulse Aceptar "
              "para terminar el programa.");
}

// The runtime speaks Spanish, in its error texts too; the suite's locale file may give others.
TEST_F(ErrorManagerTest, ErrorTextsAreSpanishUnlessReplaced) {
    manager.setErrorCode(NoRecErr);
    EXPECT_EQ(manager.lastErrorCode(), 35);
    EXPECT_EQ(manager.lastError(), "El registro no se encuentra");
    setErrorText(NoRecErr, "El registro no está");
    manager.setErrorCode(NoRecErr);
    EXPECT_EQ(manager.lastError(), "El registro no está");
    manager.setErrorCode(DupKeyErr, "duplicate entry");
    EXPECT_EQ(manager.lastError(), "duplicate entry");
    EXPECT_EQ(errorText(12345), "Error 12345");
}

TEST_F(ErrorManagerTest, QuestionsReturnTheAnswer) {
    answer = 1;
    EXPECT_EQ(manager.Throw(Msg::ConfirmDelete), Benign);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Confirmar borrado");
    EXPECT_EQ(shown[0].text, "¿Está seguro de que desea borrar el registro seleccionado?");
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
    manager.setFile("zonas");
    manager.setKey("Por C\xC3\xB3" "digo");
    manager.setErrorCode(DupKeyErr);
    manager.Throw(Msg::RetryAutoInc);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              "No se pudo numerar este registro automáticamente.\nTabla: zonas\nClave: Por C\xC3\xB3" "digo\n"
              "Error: Cracion de claves duplicadas (40).\n¿Desea intentarlo de nuevo?");
}

TEST_F(ErrorManagerTest, ValuesAreShownAsTheyAre) {
    manager.setField("%File");
    manager.setFile("CFPARAME");
    manager.ThrowMessage(Msg::FieldNotInList, "50% %Field");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "El valor de %File debe ser uno de la lista: 50% %Field.");
}

TEST_F(ErrorManagerTest, SilentModeRecordsWithoutShowing) {
    manager.silent(true);
    EXPECT_TRUE(manager.isSilent());
    manager.setField("Tipo Consumo");
    EXPECT_EQ(manager.ThrowMessage(Msg::FieldNotInList, "'Por Monto','Por Veces'"), Notify);
    EXPECT_EQ(manager.Throw(Msg::ConfirmDelete), Notify) << "a silent question answers no";
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(manager.lastMessage(), "¿Está seguro de que desea borrar el registro seleccionado?");
    manager.silent(false);
    manager.Throw(Msg::RestrictDelete);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(ErrorManagerTest, WithoutASinkMessagesGoToStandardError) {
    ErrorManager plain;
    plain.setFile("zonas");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(plain.Throw(Msg::UseClosedFile), Fatal);
    const std::string out = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("Error de uso de una tabla: Se intentó usar la tabla de zonas antes de abrirla."), std::string::npos)
        << out;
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
    EXPECT_EQ(shown[0].text, "Error inesperado (mensaje 9999).");
}

// While the program shows English, every text of the runtime is English: captions, messages, error
// texts and the end of a fatal message; the Spanish texts come back with Spanish.
TEST_F(ErrorManagerTest, InEnglishTheMessagesAndErrorTextsAreEnglish) {
    bool english = true;
    setEnglishFlag([&english] { return english; });
    manager.setErrorCode(NoFileErr);
    EXPECT_EQ(manager.ThrowFile(Msg::OpenFailed, "zones"), Fatal);
    manager.setErrorCode(RecordChangedErr);
    manager.ThrowFile(Msg::RecordChanged, "fiscal settings");
    english = false;
    manager.setErrorCode(RecordChangedErr);
    manager.ThrowFile(Msg::RecordChanged, "configuración fiscal");
    setEnglishFlag({});
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].caption, "File Access Error");
    EXPECT_EQ(shown[0].text,
              "The zones table could not be opened.  Error: File Not Found (2).  Press OK to end this application");
    EXPECT_EQ(shown[0].buttons, std::vector<std::string>{"&OK"});
    EXPECT_EQ(shown[1].caption, "Record Changed");
    EXPECT_EQ(shown[1].text, "This record was changed by another station since it was read.\nTable: fiscal settings");
    EXPECT_EQ(shown[2].caption, "Registro modificado");
    EXPECT_EQ(shown[2].text, "Otra estación modificó este registro después de que se leyó.\nTabla: configuración fiscal");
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

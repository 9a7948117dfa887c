// The payload cipher, against the published AES-128 example and OpenSSL's
// command-line tool.
#include "CommunicatorTestServer.h"

#include "QFCommunicator/QFAES256Encryptor.h"
#include "QFCommunicator/QFCommunicatorErrors.h"
#include "QFCommunicator/QFEncrypter.h"

#include <gtest/gtest.h>

namespace {

const QByteArray kFipsKey = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");

QByteArray encipher(const QByteArray &plain, const QByteArray &key = kFipsKey)
{
    const platform::Result<QByteArray> cipher = QFEncrypter(plain, key).encryptedData();
    // A failure is recorded but does not stop the test; the callers then compare with an empty
    // array.
    EXPECT_TRUE(cipher.ok()) << cipher.error().localizedDescription().toStdString();
    return cipher.valueOr(QByteArray());
}

} // namespace

TEST(QFEncrypter, EnciphersThePublishedAes128Example)
{
    EXPECT_EQ(encipher(QByteArray::fromHex("00112233445566778899aabbccddeeff")).toHex(),
              QByteArray("69c4e0d86a7b0430d8cdb78070b4c55a"));
}

TEST(QFEncrypter, FillsTheLastBlockWithSpacesAndAddsNoneToAWholeBlock)
{
    struct Case
    {
        qsizetype plainLength;
        qsizetype cipherLength;
    };
    // Lengths are rounded up to the next multiple of 16: 1 gives 16 and 17 gives 32, while 16 and
    // 32 stay as they are.
    for (const Case &c : { Case { 1, 16 }, Case { 15, 16 }, Case { 16, 16 }, Case { 17, 32 }, Case { 32, 32 } }) {
        const QByteArray plain(c.plainLength, 'x');
        const QByteArray cipher = encipher(plain);
        ASSERT_EQ(cipher.size(), c.cipherLength) << c.plainLength;
        const QByteArray lastPlain = QFEncrypter::paddedData(plain).right(16);
        // Blocks do not depend on each other, so the last one must equal the padded last block
        // enciphered alone. For 17 bytes that is one x and 15 spaces.
        EXPECT_EQ(cipher.right(16), encipher(lastPlain)) << c.plainLength;
    }
    EXPECT_EQ(QFEncrypter::paddedData("abc"), QByteArray("abc") + QByteArray(13, ' '));
}

TEST(QFEncrypter, EnciphersEachBlockOnItsOwn)
{
    const QByteArray block("sixteen bytes!!!");
    // Three blocks, of which the first and third are equal and so must give equal cipher blocks.
    const QByteArray cipher = encipher(block + QByteArray(16, 'y') + block);
    EXPECT_EQ(cipher.mid(0, 16), cipher.mid(32, 16));
    EXPECT_NE(cipher.mid(0, 16), cipher.mid(16, 16));
}

TEST(QFEncrypter, GivesAnEmptyPlaintextBackAndRefusesWithoutAKey)
{
    // An empty input counts as whole blocks already, so no block of spaces is added and the result
    // is a success.
    EXPECT_EQ(encipher(QByteArray()), QByteArray());
    // Keys of 0, 9 and 17 bytes: a short key is not filled up and a long one is not cut, but both
    // are reported as a missing key.
    for (const QByteArray &key : { QByteArray(), QByteArray("too short"), QByteArray(17, 'k') }) {
        const platform::Result<QByteArray> cipher = QFEncrypter("payload", key).encryptedData();
        ASSERT_FALSE(cipher.ok()) << key.toStdString();
        EXPECT_EQ(cipher.error().domain(), kQFCommunicatorErrorDomain);
        EXPECT_EQ(cipher.error().code(), kQFCommunicator_missingKeyError);
    }
}

TEST(QFEncrypter, DeciphersWithOpenSslsTool)
{
    const QByteArray plain = "{\n    \"AppName\": \"Pixmosa\"\n}\n";
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), { QStringLiteral("enc"), QStringLiteral("-d"), QStringLiteral("-aes-128-ecb"), QStringLiteral("-nopad"), QStringLiteral("-K"), QString::fromLatin1(kFipsKey.toHex()) });
    ASSERT_TRUE(openssl.waitForStarted());
    openssl.write(encipher(plain));
    // Ends openssl's input; without it the tool would wait for more and not finish.
    openssl.closeWriteChannel();
    ASSERT_TRUE(openssl.waitForFinished());
    // The input is not a multiple of 16 bytes long, so the output carries the filler spaces after
    // the last line break.
    EXPECT_EQ(openssl.readAllStandardOutput(), QFEncrypter::paddedData(plain));
}

TEST(QFAES256Encryptor, DeciphersWhatItEnciphered)
{
    const QString key = QStringLiteral("0123456789abcdef");
    for (const QByteArray &plain : { QByteArray("a"), QByteArray(16, 'b'), QByteArray(100, 'c') }) {
        const std::optional<QByteArray> cipher = QFAES256Encryptor(plain).AES256EncryptWithKey(key);
        ASSERT_TRUE(cipher);
        // Unlike QFEncrypter, this cipher adds a full block to a whole one: 1 byte gives 16, 16
        // give 32 and 100 give 112.
        EXPECT_EQ(cipher->size(), (plain.size() / 16 + 1) * 16);
        EXPECT_EQ(QFAES256Encryptor(*cipher).AES256DecryptWithKey(key), plain);
        // A wrong key may yield no value or other bytes; both differ from the plaintext.
        EXPECT_NE(QFAES256Encryptor(*cipher).AES256DecryptWithKey(QStringLiteral("another key")), plain);
    }
    // Eleven bytes are no whole number of blocks, so there is no value to return.
    EXPECT_FALSE(QFAES256Encryptor("not a block").AES256DecryptWithKey(key));
}

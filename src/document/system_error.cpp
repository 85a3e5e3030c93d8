// Japanese texts for the errors a user meets when opening and saving files. The C library's own
// texts are English unless its translations are installed and the locale asks for them.
#include "document/system_error.h"

#include "document/core_text.h"

#include <cerrno>
#include <cstring>

// Takes the error number as an argument and does not read errno, so the caller must save errno
// right after the failed call, before another library call can change it. Every path returns a
// text, so no error number leaves the user without a message.
std::string SystemErrorText(int err) {
    switch (err) {
    case ENOENT:
        return CoreText("SystemError", "ファイルまたはフォルダーがありません");
    case EACCES:
        return CoreText("SystemError", "アクセスが許可されていません");
    case EPERM:
        return CoreText("SystemError", "操作が許可されていません");
    case EISDIR:
        return CoreText("SystemError", "フォルダーです");
    case ENOTDIR:
        return CoreText("SystemError", "パスの途中にフォルダーでないものがあります");
    case ENAMETOOLONG:
        return CoreText("SystemError", "ファイル名が長すぎます");
    case ELOOP:
        return CoreText("SystemError", "シンボリックリンクが多すぎるか、循環しています");
    case ENOSPC:
        return CoreText("SystemError", "ディスクに空きがありません");
    case EDQUOT:
        return CoreText("SystemError", "ディスクの使用量の上限を超えています");
    case EROFS:
        return CoreText("SystemError", "読み取り専用のファイルシステムです");
    case EIO:
        return CoreText("SystemError", "入出力エラーが起きました");
    case EEXIST:
        return CoreText("SystemError", "同じ名前のものがすでにあります");
    // EMFILE is this process's own limit on open files, ENFILE the limit of the whole system; one
    // text serves both.
    case EMFILE:
    case ENFILE:
        return CoreText("SystemError", "開いているファイルが多すぎます");
    // ETXTBSY means a program file that is being executed, EBUSY something the system holds in
    // use.
    case ETXTBSY:
    case EBUSY:
        return CoreText("SystemError", "使用中です");
    case EFBIG:
        return CoreText("SystemError", "ファイルが大きすぎます");
    case ENXIO:
    case ENODEV:
        return CoreText("SystemError", "デバイスがありません");
    case EXDEV:
        return CoreText("SystemError", "別のファイルシステムにあります");
    case ENOMEM:
        return CoreText("SystemError", "メモリが足りません");
    case EINVAL:
        return CoreText("SystemError", "この名前は使えません");
    default:
        // The text from strerror is copied into the result at once, since a later call may
        // overwrite its buffer. The number comes first and identifies the error whatever language
        // that text is in.
        return "エラー " + std::to_string(err) + ": " + std::strerror(err);
    }
}

// Japanese texts for the errors a user meets when opening and saving files. The C library's own
// texts are English unless its translations are installed and the locale asks for them.
#include "document/system_error.h"

#include <cerrno>
#include <cstring>

std::string SystemErrorText(int err) {
    switch (err) {
    case ENOENT:
        return "ファイルまたはフォルダーがありません";
    case EACCES:
        return "アクセスが許可されていません";
    case EPERM:
        return "操作が許可されていません";
    case EISDIR:
        return "フォルダーです";
    case ENOTDIR:
        return "パスの途中にフォルダーでないものがあります";
    case ENAMETOOLONG:
        return "ファイル名が長すぎます";
    case ELOOP:
        return "シンボリックリンクが多すぎるか、循環しています";
    case ENOSPC:
        return "ディスクに空きがありません";
    case EDQUOT:
        return "ディスクの使用量の上限を超えています";
    case EROFS:
        return "読み取り専用のファイルシステムです";
    case EIO:
        return "入出力エラーが起きました";
    case EEXIST:
        return "同じ名前のものがすでにあります";
    case EMFILE:
    case ENFILE:
        return "開いているファイルが多すぎます";
    case ETXTBSY:
    case EBUSY:
        return "使用中です";
    case EFBIG:
        return "ファイルが大きすぎます";
    case ENXIO:
    case ENODEV:
        return "デバイスがありません";
    case EXDEV:
        return "別のファイルシステムにあります";
    case ENOMEM:
        return "メモリが足りません";
    case EINVAL:
        return "この名前は使えません";
    default:
        return "エラー " + std::to_string(err) + ": " + std::strerror(err);
    }
}
